#include "rooms/rooms_manager.hpp"
#include "rooms/room_start.hpp"

#include "economy/currency.hpp"
#include "menu/review_prompt.hpp"
#include "menu/menu_links.hpp"
#include "menu/menu_manager.hpp"
#include "menu/message_popup.hpp"
#include "menu/shortfall_dialog.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/snap_carousel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"
#include "rooms/room_selector_names.hpp"
#include "rooms/rooms_links.hpp"
#include "services/fb_manager.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>
#include <cctype>

namespace swish {
namespace {

GameData* data() { return GameData::instance(); }

void clickSound() { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click); }

// The room-opening subscription is the one whose kind value is 2.
bool holdsRoomSubscription() { return roomsLinks().isSubscribed(2); }

std::string grouped(int n) { return formatNumberPattern(n, "#,##"); }

void setButtonInteractable(GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* b = obj->getComponent<Button>()) b->interactable = on;
}

// Adds to the listeners already there; a caller that can run twice has to clear them first, as
// wireFireOffer does.
void onClick(GameObject* obj, std::function<void()> fn) {
    if (!obj) return;
    if (auto* b = obj->getComponent<Button>()) b->onClick.addListener(std::move(fn));
}

} // namespace

// ---- card -----------------------------------------------------------------------------------

std::vector<RoomContentPackage> RoomItemController::packagesFor(int sceneId,
                                                                const std::string& sceneName) {
    // Room 5 needs SummerBeach, NewYorkBuildings and its own scene's package; room 8 needs the two
    // night city packages and its own. Rooms 0 and 6 get an empty list, in step with RoomClick,
    // which starts them without a download.
    std::vector<RoomContentPackage> packages;
    auto add = [&](const std::string& name) {
        std::string address = name;
        // Passing a negative char to tolower is undefined, hence the unsigned char.
        std::transform(address.begin(), address.end(), address.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        packages.push_back({name, address});
    };
    if (sceneId % 2 == 1) add("SummerBeach");
    if (sceneId == 2 || sceneId == 8) {
        add("NightCityBuildings");
        add("NightCityBuildingsSecond");
    }
    if (sceneId == 4 || sceneId == 10) add("EuropeanBuildings");
    if (sceneId == 5 || sceneId == 11) add("NewYorkBuildings");
    if (sceneId != 0 && sceneId != 6) add(sceneName);
    return packages;
}

// A non-null result also proves that data() is non-null and that SceneID is a valid index; isOpen,
// update and others rely on it.
const GameData::Scenes* RoomItemController::room() const {
    GameData* d = data();
    if (!d || SceneID < 0 || SceneID >= int(d->ScenesList.size())) return nullptr;
    return &d->ScenesList[std::size_t(SceneID)];
}

namespace {

constexpr const char* kCardBinder = "RoomItemController";

template <class T> Ref<T> refTo(T* component) {
    return component ? component->template ref<T>() : Ref<T>{};
}

Ref<GameObject> refTo(GameObject* obj) {
    return obj ? obj->ref() : Ref<GameObject>{};
}

template <class T> Ref<T> bindComponent(GameObject* parent, const char* name) {
    return parent ? refTo(parent->requireChildComponent<T>(name, kCardBinder)) : Ref<T>{};
}

GameObject* bindChild(GameObject* parent, const char* name) {
    return parent ? parent->requireChild(name, kCardBinder) : nullptr;
}

} // namespace

// A group that is missing is logged once, not once more for each element inside it.
void RoomItemController::bindElements() {
    namespace n = room_card;
    GameObject& card = gameObject();
    Elements& e = elements_;
    e.league = bindComponent<Text>(&card, n::league);
    e.icon = bindComponent<Image>(&card, n::icon);
    e.cashPrize = bindComponent<Text>(bindChild(&card, n::cashPrize), n::cashPrizeText);
    GameObject* fees = bindChild(&card, n::fees);
    e.fees = refTo(fees);
    e.fee = bindComponent<Text>(fees, n::feeText);
    GameObject* trophy = bindChild(&card, n::trophy);
    e.winTrophies = bindComponent<Text>(trophy, n::winTrophy);
    e.lossTrophies = bindComponent<Text>(trophy, n::lossTrophy);
    e.trophyBarBg = bindComponent<Image>(trophy, n::trophySliderBg);
    GameObject* bar = bindChild(trophy, n::trophySlider);
    e.trophyBar = refTo(bar ? bar->getComponent<Slider>() : nullptr);
    e.trophyCount = bindComponent<Text>(bar, n::trophySliderText);
    GameObject* lock = bindChild(&card, n::lock);
    e.lock = refTo(lock);
    e.trophiesToOpen = bindComponent<Text>(bindChild(lock, n::toUnlock), n::trophyToOpen);
    e.adPanel = refTo(bindChild(&card, n::leagueForAdPanel));
    GameObject* fiery = bindChild(&card, n::startWithFiery);
    e.fiery = refTo(fiery);
    e.fieryNormal = refTo(bindChild(fiery, n::normalState));
    e.fieryPressed = refTo(bindChild(fiery, n::pressedState));
}

bool RoomItemController::isOpen() const {
    GameData* d = data();
    return d && roomIsOpen(*d, SceneID);
}

// Offered for the one room after lastOpenedLeague, when two wins in the room before would be
// enough. With trophyOpen 100 and 10 trophies for a win there, it appears from a total of 80.
bool RoomItemController::isAdUnlockOffered() const {
    const GameData::Scenes* r = room();
    GameData* d = data();
    if (!r || SceneID < 2 || SceneID != d->lastOpenedLeague + 1 || isOpen()) return false;
    const GameData::Scenes& previous = d->ScenesList[std::size_t(SceneID - 1)];
    // Widened so that neither the doubling nor the sum can overflow.
    return (long long)d->TrophiesAll() + 2LL * previous.trophyWin >= r->trophyOpen;
}

void RoomItemController::awake() {
    bindElements();
    if (const GameData::Scenes* r = room()) m_assets = packagesFor(SceneID, r->SceneName);
}

void RoomItemController::start() {
    GameData* d = data();
    if (!d || !room()) return;
    showTexts();
    showLock();
    onClick(elements_.fees.get(), [self = ref<RoomItemController>()] {
        if (auto* c = self.get()) c->RoomClick();
    });
    // The lock, and anywhere else on a locked card (its picture, its plate), says what opens it.
    for (GameObject* pressed : {elements_.lock.get(), &gameObject()})
        onClick(pressed, [self = ref<RoomItemController>()] {
            if (auto* c = self.get()) c->sayWhatUnlocks();
        });
    if (inLesson(d->UserData.Tutorial)) {
        d->UserData.Tutorial = kTutorialLessonOver;
        d->SaveUserData();
        if (GameObject* tutorial = GameObject::find("Tutorial")) tutorial->setActive(false);
        FBManager::SendEvent("Tutorial", {{"Step", 3}});
        d->resetGameTempVars();
    }
    wireFireOffer();
    wireAdUnlockOffer();
}

void RoomItemController::showTexts() {
    const GameData::Scenes& r = *room();
    // The trophy list can be shorter than the room list; a room without an entry counts as having
    // none.
    const int t = data()->UserData.Trophies.size() > std::size_t(SceneID)
                      ? data()->UserData.Trophies[std::size_t(SceneID)]
                      : 0;
    if (Text* league = elements_.league.get()) league->text = "LEAGUE " + std::to_string(r.league);
    if (Image* icon = elements_.icon.get()) icon->sprite = r.TitleImage;
    if (Text* prize = elements_.cashPrize.get()) prize->text = grouped(2 * r.entryFee);
    if (Text* fee = elements_.fee.get()) fee->text = grouped(r.entryFee);
    if (Text* win = elements_.winTrophies.get()) win->text = "+" + std::to_string(r.trophyWin);
    if (Text* loss = elements_.lossTrophies.get()) loss->text = "-" + std::to_string(r.trophyLose);
    if (Slider* slider = elements_.trophyBar.get()) {
        slider->minValue = 0;
        // At least 1, so that a room with trophyMax 0 does not give the slider an empty range; the
        // text below still shows the real value.
        slider->maxValue = float(std::max(r.trophyMax, 1));
        slider->setValueWithoutNotify(float(t));
    }
    if (Text* count = elements_.trophyCount.get())
        count->text = std::to_string(t) + "/" + std::to_string(r.trophyMax);
    if (Text* fee = elements_.fee.get())
        fee->color = data()->UserData.Cash < r.entryFee ? Color::red() : Color::white();
}

void RoomItemController::showLock() {
    const GameData::Scenes& r = *room();
    const bool open = isOpen();
    if (GameObject* lock = elements_.lock.get()) lock->setActive(!open);
    if (GameObject* fees = elements_.fees.get()) fees->setActive(open);
    if (auto* bg = bgUnlocked.get()) bg->setActive(open);
    if (auto* bg = bgLocked.get()) bg->setActive(!open);
    if (auto* card = gameObject().getComponent<Button>()) card->interactable = !open;
    if (open) return;
    const auto& trophies = data()->UserData.Trophies;
    const int t = trophies.size() > std::size_t(SceneID) ? trophies[std::size_t(SceneID)] : 0;
    if (Text* toOpen = elements_.trophiesToOpen.get())
        toOpen->text = std::to_string(r.trophyOpen - t);
    if (Image* barBg = elements_.trophyBarBg.get()) barBg->color = Color{0, 0, 0, 0.3f};
}

void RoomItemController::wireFireOffer() {
    GameObject* normal = elements_.fieryNormal.get();
    if (!normal) return;
    // CloseLeagueForAd calls this again on the same card; without clearing, one press would ask
    // for several videos.
    if (auto* b = normal->getComponent<Button>()) b->onClick.removeAllListeners();
    // Three played matches are the threshold, the same as the test for more than 2 in
    // refreshFireOffer; the two must change together.
    if (!isOpen() || data()->UserData.Played < 3) return;
    onClick(normal, [self = ref<RoomItemController>()] {
        // Asked once per press; the button comes back with the next ready video.
        if (auto* c = self.get()) setButtonInteractable(c->elements_.fieryNormal.get(), false);
        roomsLinks().showRewardedVideo("start_fiery_ball_rewarded", [self] {
            if (auto* c = self.get()) c->SetActiveFirelyState();
        });
    });
}

void RoomItemController::wireAdUnlockOffer() {
    GameObject* panel = elements_.adPanel.get();
    if (!panel) return;
    const bool offered = isAdUnlockOffered();
    panel->setActive(offered);
    if (auto* b = panel->getComponent<Button>()) b->onClick.removeAllListeners();
    if (!offered) return;
    onClick(panel, [self = ref<RoomItemController>()] {
        roomsLinks().showRewardedVideo("league_unlock_rewarded", [self] {
            if (auto* c = self.get()) c->CloseLeagueForAd();
        });
    });
}

// Pages are in room order, so the page number is compared with SceneID directly. Without a panel
// or carousel no card counts as current and no fire offer is shown.
bool RoomItemController::isCurrentPage() const {
    RoomsManager* panel = RoomsManager::instance();
    SnapCarousel* view = panel ? panel->carousel.get() : nullptr;
    return view && view->currentPage() == SceneID;
}

void RoomItemController::update() {
    const GameData::Scenes* r = room();
    if (!r) return;
    const int cash = data()->UserData.Cash;
    if (Text* fee = elements_.fee.get())
        fee->color = cash >= r->entryFee ? Color::white() : Color::red();
    // The offer starts at room 2, as in isAdUnlockOffered; the button follows the video's
    // readiness each frame.
    if (SceneID > 1) setButtonInteractable(elements_.adPanel.get(), roomsLinks().rewardedVideoReady());
    refreshFireOffer();
}

void RoomItemController::refreshFireOffer() {
    GameObject* fiery = elements_.fiery.get();
    if (!fiery) return;
    const bool offered = isCurrentPage() && isOpen() && data()->UserData.Played > 2 &&
                         data()->UserData.Cash >= room()->entryFee;
    // Returns before the visibility is touched: LoadLevel may have spent the fee by now, so
    // offered could turn false and hide the pressed button during the start.
    if (isStarting()) {
        setButtonInteractable(elements_.fieryNormal.get(), false);
        return;
    }
    fiery->setActive(offered);
    if (offered) setButtonInteractable(elements_.fieryNormal.get(), roomsLinks().rewardedVideoReady());
}

// Does not count a running download: the download's callback calls LoadLevel while that flag is
// still set, and LoadLevel would refuse to go on if it tested isStarting.
bool RoomItemController::isPaidFor() const {
    const RoomsManager* panel = RoomsManager::instance();
    return m_isStarting || (panel && panel->roomStarting);
}

bool RoomItemController::isStarting() const {
    return isPaidFor() || m_isAssetsDownloadingInProgress;
}

void RoomItemController::holdStartButtons() {
    setButtonInteractable(elements_.fees.get(), false);
    setButtonInteractable(elements_.fieryNormal.get(), false);
}

void RoomItemController::RoomClick() {
    GameData* d = data();
    const GameData::Scenes* r = room();
    // One room start per visit of the panel: a second press (on this card or another) before the
    // opponent search loads must neither charge again nor start a second match.
    if (!d || !r || !isOpen() || isStarting()) return;
    clickSound();
    // startDownload dereferences the downloader unchecked, so the test for it here has to stay
    // ahead of that call.
    if (SceneID == 0 || SceneID == 6 || d->useStreamingAssets || !roomsLinks().downloader()) {
        LoadLevel();
        return;
    }
    // Checked before the download so that a player who cannot pay does not wait for it; LoadLevel
    // checks again because the balance can change meanwhile.
    if (d->UserData.Cash < r->entryFee) {
        notEnoughCash();
        return;
    }
    startDownload();
}

std::string RoomItemController::whatUnlocks(int trophyOpen, int trophiesMax) {
    return "Unlocks at " + std::to_string(trophyOpen) + " trophies: you have " +
           std::to_string(trophiesMax);
}

void RoomItemController::sayWhatUnlocks() {
    const GameData::Scenes* r = room();
    if (!r || isOpen()) return;
    clickSound();
    showMessage("LEAGUE " + std::to_string(r->league),
                whatUnlocks(r->trophyOpen, data()->UserData.TrophiesMax));
}

void RoomItemController::startDownload() {
    holdStartButtons();
    m_isAssetsDownloadingInProgress = true;
    if (RoomsManager* panel = RoomsManager::instance())
        if (auto* mask = panel->Mask.get()) mask->setActive(true);
    RoomContentDownloader& downloads = *roomsLinks().downloader();
    downloads.SendEvent("1_League" + std::to_string(SceneID + 1) +
                        "_Bundles_Loading_Initialization");
    downloads.InitLeagueName("League" + std::to_string(room()->league));
    downloads.InitAssetsURL(m_assets);
    // The league name and packages are handed over first, as this call starts the work; its
    // callback goes to LoadLevel, where the fee is charged.
    downloads.DownloadLeagueEnvironment(
        [self = ref<RoomItemController>()] {
            if (auto* c = self.get()) c->LoadLevel();
        },
        SceneID);
}

void RoomItemController::notEnoughCash() {
    GameData* d = data();
    const GameData::Scenes* r = room();
    if (d && r)
        shortfall::show("ENTRY FEE", shortfall::Balance::Coins, r->entryFee - d->UserData.Cash,
                        shortfall::earnOffers(true));
    if (Text* feeText = elements_.fee.get()) {
        GameObject* fee = &feeText->gameObject();
        Tweens::killAll(*fee);
        fee->transform().localScale = Vec3(1);
        Tweens::scale(*fee, 1.1f, 0.075f).setLoops(6, LoopType::Yoyo);
    }
}

void RoomItemController::LoadLevel() {
    GameData* d = data();
    const GameData::Scenes* r = room();
    if (!d || !r || isPaidFor()) return;
    if (d->UserData.Cash < r->entryFee) {
        notEnoughCash();
        return;
    }
    // Both flags go up before the money is spent, so a repeated call stops at isPaidFor; the
    // panel's flag does the same for the other cards.
    m_isStarting = true;
    if (RoomsManager* panel = RoomsManager::instance()) panel->roomStarting = true;
    holdStartButtons();
    // The opponent screen picks its court from this, so it must be set before that scene loads.
    d->SelectedScene = r->SceneId;
    Currencies::spendCash(r->entryFee, "EntryFee"); // saves the profile
    FBManager::LogCareerStartedEvent(d->SelectedScene + 1, d->UserData.UserBall);
    startRoutine(loadOpponentsAfterTwoFrames());
    // A player who has just watched a rewarded video for the fiery bonus gets no interstitial on
    // top.
    if (!d->isFieryBonusActive) d->ShowInterstitial(false);
}

Routine RoomItemController::loadOpponentsAfterTwoFrames() {
    co_await nextFrame();
    co_await nextFrame();
    Engine::get().loadScene("OpponentsScene");
}

void RoomItemController::SetActiveFirelyState() {
    if (GameObject* normal = elements_.fieryNormal.get()) normal->setActive(false);
    if (GameObject* pressed = elements_.fieryPressed.get()) pressed->setActive(true);
    // Set before RoomClick, because LoadLevel reads it to decide on the interstitial.
    if (GameData* d = data()) d->isFieryBonusActive = true;
    RoomClick();
}

void RoomItemController::CloseLeagueForAd() {
    GameData* d = data();
    const GameData::Scenes* r = room();
    if (!d || !r || SceneID < 1) return;
    auto& trophies = d->UserData.Trophies;
    // Covers both this room's entry and the one before it, which is written next; new entries
    // start at 0.
    if (trophies.size() <= std::size_t(SceneID)) trophies.resize(std::size_t(SceneID) + 1, 0);
    // The gap goes to the previous room's count: with 100 needed and 85 held, the change is 15.
    GameData::UserDataModel::changeCount(trophies[std::size_t(SceneID - 1)],
                                         (long long)r->trophyOpen - d->TrophiesAll());
    // isOpen reads TrophiesMax, so it has to be updated before wireFireOffer and showLock test the
    // room.
    d->UserData.TrophiesMax = d->TrophiesAll();
    if (RoomsManager* panel = RoomsManager::instance()) panel->updateHeader();
    wireFireOffer();
    d->SaveUserData();
    if (GameObject* panel = elements_.adPanel.get()) panel->setActive(false);
    showLock();
    showTexts();
}

// ---- panel ----------------------------------------------------------------------------------

void RoomsManager::awake() { claimInstance(); }

// The menu's top bar is away while this panel is enabled, and onDisable brings it back.
void RoomsManager::onEnable() {
    if (auto* bar = menuTopBar.get()) bar->setActive(false);
}

void RoomsManager::onDisable() {
    if (auto* bar = menuTopBar.get()) bar->setActive(true);
}

// The child position in the carousel's content is the room number; null comes back for a negative
// number, a missing page or a page without a card.
RoomItemController* RoomsManager::card(int sceneId) const {
    SnapCarousel* view = carousel.get();
    RectTransform* content = view ? view->content.get() : nullptr;
    if (!content || sceneId < 0) return nullptr;
    GameObject* page = content->gameObject().child(std::size_t(sceneId));
    return page ? page->getComponent<RoomItemController>() : nullptr;
}

void RoomsManager::start() {
    GameData* d = data();
    if (!d) return;
    // Progress elements go to the download manager only in a build that downloads courts; its
    // interface takes them when it is installed.
    d->isNeedShowRoomSelector = false;
    // The subscription panel belongs to the subscription system; without it there is nothing
    // to offer, so an empty panel is not put in the player's way.
    if (roomsLinks().isSubscribed.provided() && !holdsRoomSubscription())
        SetActiveSubscribePanel(true);
    CheckForLastOpenedLeague();
    updateHeader();
    onClick(Back.get(), [] {
        clickSound();
        Engine::get().loadScene("MenuScene");
    });
    onClick(Balls.get(), [self = ref<RoomsManager>()] {
        clickSound();
        if (auto* m = self.get()) m->ShowShop(0);
    });
    onClick(FreeCash.get(), [self = ref<RoomsManager>()] {
        if (auto* m = self.get()) m->ShowFreeCashPanel();
    });
    if (d->ShowRatePanel && d->RateWindowCohort == "FirstCohort") {
        showReviewPrompt();
        d->ShowRatePanel = false;
    }
    if (auto* photo = userPhoto.get())
        if (auto* image = photo->getComponent<Image>(); image && !d->UserPhoto.empty())
            image->sprite = d->UserPhoto;
}

// Runs through the rooms without stopping early, so the highest one that qualifies wins:
// thresholds 0, 50 and 120 with TrophiesMax 60 give room 1. If none qualifies, the old value
// stays.
void RoomsManager::CheckForLastOpenedLeague() {
    GameData* d = data();
    if (!d) return;
    const int rooms = std::min<int>(kRoomCount, int(d->ScenesList.size()));
    for (int i = 0; i < rooms; ++i)
        if (d->ScenesList[std::size_t(i)].trophyOpen <= d->UserData.TrophiesMax)
            d->lastOpenedLeague = i;
}

void RoomsManager::update() { updateHeader(); }

void RoomsManager::updateHeader() {
    GameData* d = data();
    if (!d) return;
    if (auto* t = TrophyText1.get()) t->text = std::to_string(d->TrophiesAll());
    if (auto* t = PointsText1.get()) t->text = MenuManager::formatBalance(d->UserData.Coins);
    if (auto* t = CashText1.get()) t->text = MenuManager::formatBalance(d->UserData.Cash);
}

// Prefers the canvas's safe area and falls back to the canvas itself; without a template or canvas
// nothing is made and null is returned.
GameObject* RoomsManager::OpenShop(float focus) {
    if (!shopTemplate) return nullptr;
    GameObject* canvas = GameObject::find("Canvas");
    GameObject* parent = canvas ? canvas->findChild(ui::safeArea) : nullptr;
    if (!parent) parent = canvas;
    if (!parent) return nullptr;
    GameObject& shop = shopTemplate(*parent);
    if (GameObject* content = shop.findChild("Scroll View/Viewport/Content"))
        content->transform().localPosition.y = focus;
    return &shop;
}

void RoomsManager::ShowShop(float focus) {
    clickSound();
    // Made last under its parent, so it draws over every sibling.
    OpenShop(focus);
}

void RoomsManager::ShowShopButtonListener(const std::string& title) {
    if (auto* selector = RoomSelector.get()) selector->setActive(false);
    if (auto* cohort = MenuCohort.get()) cohort->setActive(true);
    if (MenuManager* menu = MenuManager::instance()) menu->OpenShop(title);
}

void RoomsManager::ShowFreeCashPanel() {
    clickSound();
    if (auto* dialog = freeCashDialog.get()) dialog->setActive(true);
}

void RoomsManager::showOfferDialog() {
    clickSound();
    GameObject* dialog = offerDialog.get();
    if (!dialog) return;
    dialog->setActive(true);
    if (GameObject* close = dialog->requireChild(room_selector::closeButton, "RoomsManager"))
        if (auto* b = close->getComponent<Button>()) {
            // The dialog can be shown many times; clearing keeps the close listeners from piling
            // up.
            b->onClick.removeAllListeners();
            b->onClick.addListener([ref = dialog->ref()] {
                if (auto* obj = ref.get()) obj->setActive(false);
            });
        }
    // Recorded as soon as the dialog is shown, not when it is closed; without a dialog the method
    // has already returned and nothing is stored.
    SaveController::save(RoomsManager::offerKey, 1);
}

void RoomsManager::SetActiveSubscribePanel(bool active) {
    if (auto* panel = subscribePanel.get()) panel->setActive(active);
}

} // namespace swish

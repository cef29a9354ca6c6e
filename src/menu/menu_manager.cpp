#include "menu/menu_manager.hpp"
#include "match/left_match.hpp"
#include "menu/battle_pass_controller.hpp"
#include "menu/review_prompt.hpp"
#include "menu/menu_links.hpp"

#include "chests/chest_opening.hpp"
#include "economy/currency.hpp"
#include "items/ball_collection.hpp"
#include "items/items_controller.hpp"
#include "sound/audio_manager.hpp"
#include "match/game_manager.hpp"
#include "menu/bottom_panel_controller.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/message_popup.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/snap_carousel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "records/cohort_rules.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

MenuLinks& menuLinks() {
    static MenuLinks links;
    return links;
}
namespace {

using Sfx = AudioManager::SoundEffects;

constexpr const char* kWho = "MenuManager";

GameData* data() { return GameData::instance(); }
void clickSound() { AudioManager::PlaySoundEffect(Sfx::Click); }
bool online() { return data() && data()->isOnline; }
// Shows nothing itself; the command is left in GameData for whoever handles it.
void noInternet() { GameData::OutsideCommand = "NOINTERNET"; }

void onClick(GameObject* obj, std::function<void()> fn) {
    if (!obj) return;
    if (auto* b = obj->getComponent<Button>()) b->onClick.addListener(std::move(fn));
}

// Makes a listener out of an action on the menu. The menu is looked up at the time of the call,
// and an empty reference turns the call into nothing.
template <class F> std::function<void()> call(Ref<MenuManager> self, F f) {
    return [self, f] {
        if (MenuManager* m = self.get()) f(*m);
    };
}

} // namespace


std::string MenuManager::formatBalance(int amount) { return formatGrouped(amount); }

// Moves to the neighbouring owned ball and wraps at both ends. With 0, 3, 5 owned, next from 5
// gives 0 and previous from 0 gives 5. With nothing owned the current ball stays.
int MenuManager::stepBall(const std::vector<int>& owned, int current, bool next) {
    if (owned.empty()) return current;
    const auto it = std::find(owned.begin(), owned.end(), current);
    const int n = int(owned.size());
    // A current ball that isn't in the list starts from -1 or 0, so next lands on the first owned
    // ball and previous on the last.
    const int at = it == owned.end() ? (next ? -1 : 0) : int(it - owned.begin());
    // The remainder of a negative number is negative in C++, hence the added n: for three balls,
    // -1 becomes 2.
    return owned[std::size_t(((at + (next ? 1 : -1)) % n + n) % n)];
}

// Whole seconds since the daily reward was last taken. Without GameData or a readable stamp the
// result is a huge number, which IsDailyRewardAvailable takes as a wait long over.
long long MenuManager::GetDailytimeDifference() {
    constexpr long long kUnreadable = 99999999999LL;
    GameData* d = data();
    if (!d) return kUnreadable;
    auto stamp = parsePattern(d->UserData.DailyRewarded, "dd-MM-yyyy HH:mm:ss");
    if (!stamp) return kUnreadable;
    return (long long)std::floor(Clock::now().secondsSince(*stamp));
}

// 43200 seconds are 12 hours, so the reward can be taken twice a day.
bool MenuManager::IsDailyRewardAvailable() { return GetDailytimeDifference() >= 43200; }

// Counts in minutes, unlike the daily version, so the value for an unreadable stamp is divided by
// 60 as well.
long long MenuManager::GetHourlytimeDifference() {
    GameData* d = data();
    auto stamp = d ? parsePattern(d->UserData.HourlyRewarded, "dd-MM-yyyy HH:mm") : std::nullopt;
    if (!stamp) return 99999999999LL / 60;
    // Now cut to the minute, as the stamp is.
    auto now = parsePattern(formatPattern(Clock::now(), "dd-MM-yyyy HH:mm"), "dd-MM-yyyy HH:mm");
    return (long long)std::floor(now->secondsSince(*stamp) / 60.0);
}

// The stamp has no seconds, so the wait can be up to a minute short: a reward taken at 10:05:59 is
// stored as 10:05 and is available again at 11:05:00.
bool MenuManager::IsHourlyRewardAvailable() { return GetHourlytimeDifference() >= 60; }

void MenuManager::awake() { claimInstance(); }

void MenuManager::onEnable() {
    GameManager::matchStarted = false;
    menuLinks().tutorialMenuEnabled();
    refreshProfileArea();
}

void MenuManager::start() {
    wireButtons();
    enterMenu();
}

// onClick adds a listener without removing earlier ones, so a second call would make one press act
// twice. Buttons the scene lacks are passed over.
void MenuManager::wireButtons() {
    const Ref<MenuManager> self = ref<MenuManager>();
    onClick(CareerButton.get(), call(self, [](MenuManager& m) { m.StartCareer(); }));
    onClick(OneToOneButton.get(), call(self, [](MenuManager& m) { m.StartOneToOne(); }));
    onClick(ShopButton.get(), call(self, [](MenuManager& m) { m.ShowShop(""); }));
    onClick(ProfileButton.get(), call(self, [](MenuManager& m) { m.ShowProfile(); }));
    if (GameObject* panel = ChangeBallPanel.get()) {
        onClick(panel->requireChild(menu_screen::nextBall, kWho),
                call(self, [](MenuManager& m) { m.ChangeBall(true); }));
        onClick(panel->requireChild(menu_screen::previousBall, kWho),
                call(self, [](MenuManager& m) { m.ChangeBall(false); }));
    }
}

void MenuManager::enterMenu() {
    GameData* d = data();
    if (!d) return;
    if (auto* premium = GetPremiumButton.get()) premium->setActive(false);
    if (auto* chest = LockedChest.get()) chest->setActive(false);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);

    const Ref<MenuManager> self = ref<MenuManager>();
    TweenRef slide;
    if (auto* bottom = BottomPanel.get())
        if (auto* rt = bottom->getComponent<RectTransform>())
            Tweens::anchorPosY(*rt, 0, 0.3f);
    if (auto* main = MainMenu.get())
        if (auto* rt = main->getComponent<RectTransform>())
            slide = Tweens::anchorPosX(*rt, 0, 0.3f);
    if (slide) slide.onComplete(call(self, [](MenuManager& m) { m.afterSlideIn(); }));
    else afterSlideIn();

    if (GameObject* connect = FBConnect.get(); connect && !d->isFBConnected)
        onClick(connect, call(self, [](MenuManager& m) { m.openDialog(m.FBInfoDialog.get(), 0.5f); }));
    if (GameObject* info = FBInfoDialog.get()) {
        onClick(info->requireChild(menu_screen::laterButton, kWho),
                call(self, [](MenuManager& m) { m.closeDialog(m.FBInfoDialog.get()); }));
        onClick(info->requireChild(menu_screen::fbConnect, kWho),
                [] { GameData::OutsideCommand = "FBCONNECT"; });
    }
    refreshProfileArea();
    if (inLesson(d->UserData.Tutorial)) FBManager::SendEvent("Tutorial", {{"Step", 1}});
    if (fromScene == "gameover") {
        fromScene.clear();
        ShowShop(menu_screen::bagsSection);
    }
    d->IsInitStart = false;
    if (d->ShowRatePanel && d->RateWindowCohort == "FirstCohort" && !d->isNeedShowRoomSelector) {
        showReviewPrompt();
        d->ShowRatePanel = false;
    }
    CheckForAviableBalls();
    BallCollection::syncChosenBall();
    if (d->isNeedShowShop) {
        ShowShop(menu_screen::coinsSection);
        // Sent here from a room whose fee the player could not pay: the shop says why it opened.
        showMessage("ENTRY FEE", messages::notEnoughCash);
        d->isNeedShowShop = false;
    } else if (d->isNeedShowRoomSelector) {
        StartCareer();
    }
    menuLinks().awakeDailyDeals();
    showBallPreview();
    // A chest a closed game was opening goes on from the card it stopped at.
    if (ChestOpenings::pendingOpening()) menuLinks().showChestOpening();
    if (!d->isNeedShowShop) tellOnceIfProgressCannotBeSaved();
    tellOfALeftMatch();
    entered_ = true;
}

// A store that can be read but not written, or whose writes fail (a full disk), still plays on
// what it holds; the player hears of it once a run, the first time the menu has nothing else
// to say.
void MenuManager::tellOnceIfProgressCannotBeSaved() {
    if (toldProgressNotSaved) return;
    const char* message = PlayerPrefs::IsReadOnly()           ? messages::progressNotSaved
                          : PlayerPrefs::HasUnsavedChanges() ? messages::progressNotWritten
                                                             : nullptr;
    if (!message) return;
    toldProgressNotSaved = showMessage("PROGRESS NOT SAVED", message) != nullptr;
}

void MenuManager::tellOfALeftMatch() {
    if (lookedForLeftMatch) return;
    lookedForLeftMatch = true;
    if (left_match::takeLeftMatch()) showMessage("MATCH LEFT", messages::matchLeft);
}

// Runs after the slide so that the gift dialog doesn't open over moving panels. FBFirstLogin is
// cleared by the press in Collect, so a gift left uncollected is offered again.
void MenuManager::afterSlideIn() {
    UpdateGui();
    if (GameData* d = data(); d && d->FBFirstLogin) Collect(10000);
}

void MenuManager::openDialog(GameObject* dialog, float duration) {
    if (!dialog) return;
    if (auto* bg = DialogBG.get()) bg->setActive(true);
    dialog->setActive(true);
    // Starts from nothing, or the growing tween would have no visible effect on a dialog already
    // at full size.
    dialog->transform().localScale = Vec3(0);
    Tweens::scale(*dialog, 1.0f, duration).setEase(Ease::OutBack);
}

// The dialog and the backdrop stay active until the shrinking ends, so the animation can be seen.
// The callback holds references and checks them, since either object may be gone by then. The
// backdrop is shared with the other dialogs and goes off with whichever one closes.
void MenuManager::closeDialog(GameObject* dialog) {
    if (!dialog) return;
    Tweens::scale(*dialog, 0.0f, 0.2f).onComplete([d = dialog->ref(), bg = DialogBG] {
        if (auto* obj = d.get()) obj->setActive(false);
        if (auto* b = bg.get()) b->setActive(false);
    });
}

void MenuManager::StartOneToOne() {
    GameData* d = data();
    if (!d) return;
    // The connection is checked before GameMode and SelectedScene change, so a refused press
    // leaves the earlier choice alone.
    if (!online()) return noInternet();
    clickSound();
    d->GameMode = GameData::GameModes::Race;
    d->SelectedScene = 1;
    Engine::get().loadScene("OpponentsScene");
}

// Needs no connection and loads no scene: it opens the room selector, where the player picks a
// room. enterMenu calls it too, when the selector is due on arrival.
void MenuManager::StartCareer() {
    GameData* d = data();
    if (!d) return;
    clickSound();
    d->GameMode = GameData::GameModes::Career;
    if (auto* cohort = MenuCohort.get()) cohort->setActive(false);
    GameObject* selector = RoomSelector.get();
    if (!selector) return;
    selector->setActive(true);
    // Picks the last room in the list that the player's highest trophy count opens. With
    // thresholds 0, 100 and 300 and a highest count of 150 this is page 1; if no room qualifies,
    // page 0.
    int page = 0;
    for (int i = 0; i < int(d->ScenesList.size()); ++i)
        if (d->ScenesList[std::size_t(i)].trophyOpen <= d->UserData.TrophiesMax) page = i;
    if (auto* view = selector->getComponentInChildren<SnapCarousel>()) view->goToPage(page, false);
}

void MenuManager::OpenRooms() {
    GameObject* main = MainMenu.get();
    BottomPanelController* pages = BottomPanelController::instance();
    GameObject* bar = BottomPanel.get();
    GameObject* tab = bar ? bar->findChild(menu_screen::mainTab) : nullptr;
    if (main && pages) {
        pages->ChangePanel(*main);
        if (tab) pages->ChangeTab(*tab);
    }
    StartCareer();
}

void MenuManager::StartPractice() {
    GameData* d = data();
    // An empty room list must stop here, because the first room is read below with front().
    // Practice does not ask for a connection.
    if (!d || d->ScenesList.empty()) return;
    FBManager::LogPracticeStartedEvent(d->UserData.UserBall);
    clickSound();
    d->GameMode = GameData::GameModes::Offline;
    d->SelectedScene = 0;
    d->ShowInterstitial(false);
    Engine::get().loadScene(d->ScenesList.front().SceneName);
}

// Guards the shop behind the connection check; OpenShop has none, so a direct call to it opens the
// shop offline too.
void MenuManager::ShowShop(const std::string& focusTitle) {
    if (!online()) {
        noInternet();
        FBManager::SendEvent("shop_open");
        return;
    }
    clickSound();
    OpenShop(focusTitle);
    FBManager::SendEvent("bank_open");
}

// Brings up the shop page and, given a section title, scrolls to that section. The page change
// goes through BottomPanelController so that its current page and tab stay in step; without one,
// the panel is simply switched on.
void MenuManager::OpenShop(const std::string& title) {
    GameObject* shop = ShopPanel.get();
    if (!shop) return;
    if (auto* cohort = MenuCohort.get()) cohort->setActive(true);
    if (auto* selector = RoomSelector.get()) selector->setActive(false);
    if (BottomPanelController* pages = BottomPanelController::instance()) {
        pages->ChangePanel(*shop);
        if (GameObject* tab = ShopTab.get()) pages->ChangeTab(*tab);
    } else {
        shop->setActive(true);
    }
    if (!title.empty()) {
        GameObject* scroll = shop->requireChild(menu_screen::shopScroll, kWho);
        GameObject* content = scroll ? scroll->requireChild(ui::scrollContent, kWho) : nullptr;
        GameObject* header =
            content ? content->requireChild(title + menu_screen::sectionHeaderSuffix, kWho)
                    : nullptr;
        // A header exists only if the content was found, so content needs no check of its own. The
        // content moves up by the header's depth less 30: a header at y -500 puts it at 470, with
        // 30 units left above the header. The sideways position is kept.
        if (header)
            if (auto* rt = content->getComponent<RectTransform>())
                rt->setAnchoredPosition(
                    {rt->anchoredPosition().x, std::abs(header->transform().localPosition.y) - 30});
    }
    // ChangePanel hides just the page it holds as current, so the items panel is switched off
    // separately.
    if (auto* items = ItemsPanel.get()) items->setActive(false);
}

void MenuManager::ShowProfile() {
    if (!online()) return noInternet();
    clickSound();
    openDialog(ProfileDialog.get(), 0.2f);
}

void MenuManager::ChangeBall(bool next) {
    GameData* d = data();
    if (!d) return;
    // The switcher's choice is the ball the next match plays: the equipped ball item.
    BallCollection::choose(stepBall(BallCollection::ownedBalls(), BallCollection::chosenBall(), next));
    showBallPreview();
    clickSound();
}

void MenuManager::showBallPreview() {
    GameData* d = data();
    Image* ball = GuiBall.get();
    if (!d || !ball) return;
    if (const BallRecord* chosen = BallCollection::ball(BallCollection::chosenBall()))
        ball->sprite = chosen->Image;
}

// Opens the gift dialog; the cash is paid when its button is pressed, not here. afterSlideIn uses
// it for the welcome gift.
void MenuManager::Collect(int amount) {
    GameObject* dialog = CollectDialog.get();
    if (!dialog) return;
    if (auto* bg = DialogBG.get()) bg->setActive(true);
    dialog->setActive(true);
    GameObject* button = dialog->requireChild(menu_screen::collectButton, kWho);
    if (button) {
        button->setActive(true);
        if (auto* t = button->requireChildComponent<Text>(ui::buttonLabel, kWho))
            t->text = formatNumberPattern(amount, "#,##");
        button->transform().localScale = Vec3(0);
        Tweens::scale(*button, 1.0f, 0.2f).setDelay(0.5f).setEase(Ease::OutBack);
    }
    // Linear easing keeps the speed constant where one 5-second turn restarts into the next, so
    // the rays seem to spin without a break.
    if (GameObject* rays = dialog->requireChild(menu_screen::rays, kWho))
        Tweens::rotateLocal(*rays, Vec3(0, 0, -360), 5.0f, RotateMode::FastBeyond360)
            .setEase(Ease::Linear)
            .setLoops(-1, LoopType::Restart);
    if (!button) return;
    if (auto* b = button->getComponent<Button>()) {
        // The same button serves each opening. Without this, a dialog opened twice before the
        // press would pay the amount twice.
        b->onClick.removeAllListeners();
        b->onClick.addListener([self = ref<MenuManager>(), amount] {
            MenuManager* m = self.get();
            GameData* d = data();
            if (!m || !d) return;
            // Saved at once: the gift is the player's from the press, not from the dialog's exit.
            Currencies::addCash(amount, "WelcomeGift");
            if (GameObject* dlg = m->CollectDialog.get()) {
                if (GameObject* effect = dlg->requireChild(menu_screen::cashEffect, kWho))
                    effect->setActive(true);
                // The dialog stays up for over a second after the press, and hiding the button
                // keeps a second press from paying again. Collect switches it back on at the next
                // opening.
                if (GameObject* btn = dlg->requireChild(menu_screen::collectButton, kWho))
                    btn->setActive(false);
                // Waits 1.1 s with the cash effect showing, then shrinks for 0.2 s. Menu and
                // GameData are looked up again because either may be gone by the time this ends.
                Tweens::scale(*dlg, 0.0f, 0.2f).setDelay(1.1f).onComplete([self] {
                    MenuManager* menu = self.get();
                    GameData* live = data();
                    if (!menu || !live) return;
                    live->UpdateGui = true;
                    if (auto* collect = menu->CollectDialog.get()) collect->setActive(false);
                    if (auto* bg = menu->DialogBG.get()) bg->setActive(false);
                });
            }
            AudioManager::PlaySoundEffect(Sfx::Money);
            d->FBFirstLogin = false;
        });
    }
}

void MenuManager::UpdateGui() {
    GameData* d = data();
    if (!d) return;
    if (auto* t = CashText.get()) t->text = formatBalance(d->UserData.Cash);
    if (auto* t = CoinsText.get()) t->text = formatBalance(d->UserData.Coins);
    if (auto* t = TrophyText.get()) t->text = std::to_string(d->TrophiesAll());
    showBallPreview(); // a ball chosen on another screen
    if (BattlePassController* pass = BattlePassController::instance()) pass->updateViewSlider();
    d->UpdateGui = false;
}

// The badge is not under the shop button but beside its parent, so the search starts two levels
// up. A button without a grandparent gives null.
GameObject* MenuManager::newGiftBadge() const {
    GameObject* button = ShopButton.get();
    GameObject* up = button && button->parent() ? button->parent()->parent() : nullptr;
    return up ? up->requireChild(menu_screen::newGift, kWho) : nullptr;
}

void MenuManager::updateShopTabView() {
    if (GameObject* badge = newGiftBadge())
        badge->setActive(menuLinks().freeDailyGiftAvailable());
}

void MenuManager::CheckForAviableBalls() {
    GameObject* badge = AviableBallsIndicator.get();
    if (!badge) return;
    const int fresh = ItemsController::newItemsCount();
    const int upgradable = ItemsController::upgradableItemsCount();
    const int count = fresh > 0 ? fresh : upgradable;
    badge->setActive(count > 0);
    if (GameObject* green = badge->requireChild(menu_screen::ballsBadgeGreen, kWho))
        green->setActive(fresh == 0);
    if (auto* t = badge->requireChildComponent<Text>(menu_screen::ballsBadgeCount, kWho))
        t->text = std::to_string(count);
}

void MenuManager::SetActiveSubscribePanel(bool active) {
    if (GameObject* panel = GameObject::require(menu_screen::subscribePanel, kWho, true))
        panel->setActive(active);
    UpdateGui();
}

void MenuManager::LoginToFacebook() { GameData::OutsideCommand = "FBCONNECT"; }

void MenuManager::SendTournamentsOpenEvent() { FBManager::SendEvent("tournaments_open"); }

// Called on enabling and again on entering the menu; until the account is connected it changes
// nothing. The avatar is the holder's first child and keeps its picture while UserPhoto is empty.
void MenuManager::refreshProfileArea() {
    GameData* d = data();
    if (!d || !d->isFBConnected) return;
    if (auto* connect = FBConnect.get()) connect->setActive(false);
    if (GameObject* holder = FBNoAvatar.get())
        if (GameObject* picture = holder->child(0))
            if (auto* image = picture->getComponent<Image>(); image && !d->UserPhoto.empty())
                image->sprite = d->UserPhoto;
}

void MenuManager::fixedUpdate() {
    // The fill object is switched off while the gauge stands at exactly 0.
    if (auto* fill = Fill.get())
        if (auto* gauge = Slider.get()) fill->setActive(gauge->value() != 0);
    // Other code asks for a redraw by raising the flag, and several requests between two steps
    // cost one redraw.
    if (GameData* d = data(); d && d->UpdateGui) UpdateGui();
}

} // namespace swish

#include "rooms/balls_manager.hpp"

#include "economy/currency.hpp"
#include "items/ball_collection.hpp"
#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/message_popup.hpp"
#include "menu/shortfall_dialog.hpp"
#include "menu/unavailable_look.hpp"
#include "platform/core/game_object.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "rooms/balls_names.hpp"
#include "rooms/rooms_links.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>

namespace swish {
namespace {

namespace names = balls_screen;
constexpr const char* kWho = "BallsManager";
constexpr const char* kVideosTomorrow = "No more videos today: come back tomorrow";

void clickSound() { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click); }
void popupSound() {
    AudioManager::playSound(AudioManager::instance() ? AudioManager::instance()->popup
                                                     : SoundPlayer{"PopupSound"});
}
void purchaseSound() {
    AudioManager::playSound(AudioManager::instance() ? AudioManager::instance()->itemPurchase
                                                     : SoundPlayer{"ItemPurchaseSound"});
}

template <class F> void onClick(GameObject* obj, Ref<BallsManager> self, F f) {
    auto* button = obj ? obj->getComponent<Button>() : nullptr;
    if (!button) return;
    button->onClick.removeAllListeners();
    button->onClick.addListener([self, f] {
        if (BallsManager* m = self.get()) f(*m);
    });
}

Ref<Text> textRef(GameObject* obj) {
    Text* t = obj ? obj->getComponent<Text>() : nullptr;
    return t ? t->ref<Text>() : Ref<Text>{};
}

void setActive(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

} // namespace

Color BallsManager::rarityColor(int rarity) {
    return rarity >= 0 && rarity < int(colors.size()) ? colors[std::size_t(rarity)] : colors[0];
}

const char* BallsManager::rarityLabel(int rarity) {
    return rarity >= 0 && rarity < int(rarityLabels.size()) ? rarityLabels[std::size_t(rarity)]
                                                            : rarityLabels[0];
}

std::string BallsManager::watchLabel(int videosLeft) {
    return "WATCH " + std::to_string(videosLeft) + (videosLeft == 1 ? " VIDEO" : " VIDEOS");
}

void BallsManager::awake() { claimInstance(); }

void BallsManager::start() {
    BallCollection::onScreenOpened();
    if (GameData* d = GameData::instance()) d->UpdateGui = true;
    wireHeader();
    bindCards();
    UpdateContent();
}

void BallsManager::wireHeader() {
    const Ref<BallsManager> self = ref<BallsManager>();
    GameObject* header = gameObject().requireChild(names::header, kWho);
    GameObject* total = header ? header->requireChild(names::totalCash, kWho) : nullptr;
    cashText_ = textRef(total ? total->requireChild(names::cashText, kWho) : nullptr);
    onClick(total, self, [](BallsManager& m) { m.leaveForCoins(); });
    onClick(header ? header->requireChild(names::back, kWho) : nullptr, self,
            [](BallsManager& m) { m.Back(); });
    GameObject* shade = gameObject().requireChild(names::dialogsBg, kWho);
    dialogsBg_ = shade ? shade->ref() : Ref<GameObject>{};
    GameObject* dialog = shade ? shade->requireChild(names::buyDialog, kWho) : nullptr;
    buyDialog_ = dialog ? dialog->ref() : Ref<GameObject>{};
    GameObject* dialogHeader = dialog ? dialog->requireChild(names::header, kWho) : nullptr;
    onClick(dialogHeader ? dialogHeader->requireChild(names::closeButton, kWho) : nullptr, self,
            [](BallsManager& m) {
                clickSound();
                m.closeBuyDialog();
            });
}

void BallsManager::bindCards() {
    cards_.clear();
    GameObject* scroll = gameObject().requireChild(names::scroll, kWho);
    GameObject* content = scroll ? scroll->requireChild(ui::scrollContent, kWho) : nullptr;
    if (!content) return;
    // The list opens at its first card, wherever its opener left the scroll.
    if (auto* rt = content->getComponent<RectTransform>()) rt->setAnchoredPosition({0, 0});
    const Ref<BallsManager> self = ref<BallsManager>();
    const auto bound = [](GameObject* obj) { return obj ? obj->ref() : Ref<GameObject>{}; };
    for (const BallRecord& ball : BallCollection::table()) {
        GameObject* card =
            content->requireChild(names::cardPrefix + std::to_string(ball.id), kWho);
        if (!card) continue;
        CardView view;
        view.id = ball.id;
        view.card = card->ref();
        GameObject* price = card->requireDescendant(names::price, kWho);
        view.price = bound(price);
        view.priceText = textRef(price ? price->requireChild(names::priceText, kWho) : nullptr);
        GameObject* ad = card->requireDescendant(names::openForAd, kWho);
        view.openForAd = bound(ad);
        view.adText = textRef(ad ? ad->requireChild(ui::buttonLabel, kWho) : nullptr);
        if (auto* look = ad ? ad->getComponent<UnavailableLook>() : nullptr)
            view.adLook = look->ref<UnavailableLook>();
        GameObject* progress = card->requireDescendant(names::progress, kWho);
        view.progress = bound(progress);
        view.progressText = textRef(progress);
        view.owned = bound(card->requireDescendant(names::owned, kWho));
        view.selected = bound(card->requireDescendant(names::selected, kWho));
        const int id = ball.id;
        onClick(card, self, [id](BallsManager& m) { m.ChangeItem(id); });
        onClick(ad, self, [id](BallsManager& m) { m.ShowVideo(id); });
        cards_.push_back(view);
    }
}

void BallsManager::UpdateContent() {
    const int chosen = BallCollection::chosenBall();
    for (const CardView& view : cards_) drawCard(view, chosen);
    if (Text* t = cashText_.get()) t->text = formatGrouped(Currencies::amount(Balance::Cash));
}

void BallsManager::drawCard(const CardView& view, int chosen) const {
    const BallRecord* ball = BallCollection::ball(view.id);
    if (!ball) return;
    const bool owned = BallCollection::owns(view.id);
    const bool video = BallCollection::isVideoBall(*ball);
    setActive(view.price, !owned && !video);
    setActive(view.openForAd, !owned && video);
    setActive(view.progress, !owned && video);
    setActive(view.owned, owned && view.id != chosen);
    setActive(view.selected, owned && view.id == chosen);
    if (Text* t = view.priceText.get()) {
        t->text = ball->Price > 0 ? formatGrouped(ball->Price) : "FREE";
        // A price out of reach is drawn light red on a dark plate: red on the orange one was
        // all but unreadable.
        const bool affordable = BallCollection::canAfford(view.id);
        t->color = affordable ? Color::white() : Color{1, 0.45f, 0.45f, 1};
        if (GameObject* plate = view.price.get())
            if (auto* image = plate->getComponent<Image>())
                image->sprite = affordable ? "button_orange" : "button_dark";
    }
    if (Text* t = view.adText.get()) t->text = watchLabel(BallCollection::videosLeft(view.id));
    if (Text* t = view.progressText.get())
        t->text = std::to_string(std::min(BallCollection::videosWatched(view.id), ball->Rewards)) +
                  "/" + std::to_string(ball->Rewards) + " WATCHED";
    // A video ball is won by its videos alone: its card does nothing else until then.
    if (GameObject* card = view.card.get())
        if (auto* b = card->getComponent<Button>()) b->interactable = owned || !video;
}

void BallsManager::fixedUpdate() {
    const bool open = BallCollection::videosOpen();
    const bool usable = open && roomsLinks().rewardedVideoReady();
    for (const CardView& view : cards_) {
        if (GameObject* ad = view.openForAd.get())
            if (auto* b = ad->getComponent<Button>()) b->interactable = usable;
        if (UnavailableLook* look = view.adLook.get())
            look->reason = open ? messages::noVideo : kVideosTomorrow;
    }
    if (Text* t = cashText_.get()) t->text = formatGrouped(Currencies::amount(Balance::Cash));
}

void BallsManager::backKey() {
    if (leaving_) return;
    if (buyDialogOpen()) closeBuyDialog();
    else Back();
}

void BallsManager::ChangeItem(int id) {
    clickSound();
    if (BallCollection::owns(id)) {
        BallCollection::choose(id);
        UpdateContent();
        return;
    }
    const BallRecord* ball = BallCollection::ball(id);
    if (!ball || BallCollection::isVideoBall(*ball)) return;
    if (!BallCollection::canAfford(id)) return sayTooFewCoins(id);
    openBuyDialog(id);
}

void BallsManager::openBuyDialog(int id) {
    GameObject* dialog = buyDialog_.get();
    const BallRecord* ball = BallCollection::ball(id);
    if (!dialog || !ball) return;
    offered_ = id;
    setActive(dialogsBg_, true);
    dialog->setActive(true);
    if (GameObject* image = dialog->requireChild(names::itemImage, kWho))
        if (auto* i = image->getComponent<Image>()) i->sprite = ball->Image;
    if (Text* t = textRef(dialog->requireChild(names::itemTitle, kWho)).get()) t->text = ball->title;
    GameObject* buy = dialog->requireChild(names::buyButton, kWho);
    if (Text* t = textRef(buy ? buy->requireChild(ui::buttonLabel, kWho) : nullptr).get())
        t->text = ball->Price > 0 ? formatGrouped(ball->Price) : "FREE";
    onClick(buy, ref<BallsManager>(), [id](BallsManager& m) { m.BuyItem(id); });
    dialog->transform().localScale = Vec3(0);
    Tweens::scale(*dialog, 1.0f, 0.2f).setEase(Ease::OutBack);
    if (GameObject* rays = dialog->requireChild(names::rays, kWho))
        Tweens::rotateLocal(*rays, Vec3(0, 0, -360), 5.0f, RotateMode::FastBeyond360)
            .setEase(Ease::Linear)
            .setLoops(-1, LoopType::Restart);
}

bool BallsManager::buyDialogOpen() const {
    const GameObject* dialog = buyDialog_.get();
    return offered_ >= 0 && dialog && dialog->activeSelf();
}

void BallsManager::closeBuyDialog() {
    offered_ = -1;
    GameObject* dialog = buyDialog_.get();
    if (!dialog) return setActive(dialogsBg_, false);
    if (GameObject* buy = dialog->findChild(names::buyButton))
        if (auto* b = buy->getComponent<Button>()) b->onClick.removeAllListeners();
    Tweens::scale(*dialog, 0.0f, 0.1f).onComplete([d = dialog->ref(), bg = dialogsBg_] {
        if (GameObject* obj = d.get()) obj->setActive(false);
        setActive(bg, false);
    });
}

void BallsManager::BuyItem(int id) {
    const BallPurchase result = BallCollection::buy(id);
    closeBuyDialog();
    if (result == BallPurchase::TooFewCoins) return sayTooFewCoins(id);
    if (result == BallPurchase::Bought) purchaseSound();
    UpdateContent();
}

void BallsManager::ShowVideo(int id) {
    clickSound();
    if (!BallCollection::videosOpen()) return;
    const Ref<BallsManager> self = ref<BallsManager>();
    roomsLinks().showRewardedVideo(BallCollection::kVideoPlacement, [self, id] {
        BallCollection::rewardVideo(id);
        if (BallsManager* m = self.get()) m->UpdateContent();
    });
}

// The coin packs are in the menu's shop, under this screen: it goes so that they show.
void BallsManager::leaveForCoins() {
    if (leaving_) return;
    MenuManager* menu = MenuManager::instance();
    if (!menu) return;
    leaving_ = true;
    menu->ShowShop(menu_screen::coinsSection);
    destroySelf();
}

// What the ball still costs, and the ways to earn it; taking one leaves this screen.
void BallsManager::sayTooFewCoins(int id) {
    const BallRecord* ball = BallCollection::ball(id);
    if (!ball) return;
    std::vector<shortfall::Offer> offers = shortfall::earnOffers();
    for (shortfall::Offer& offer : offers)
        offer.act = [self = ref<BallsManager>(), act = std::move(offer.act)] {
            if (BallsManager* m = self.get(); m && !m->leaving_) {
                m->leaving_ = true;
                m->destroySelf();
            }
            if (act) act();
        };
    shortfall::show("BALLS", shortfall::Balance::Coins,
                    ball->Price - Currencies::amount(Balance::Cash), std::move(offers));
}

void BallsManager::Back() {
    if (leaving_) return;
    leaving_ = true;
    popupSound();
    auto* rt = gameObject().getComponent<RectTransform>();
    const GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    const Canvas* canvas = root->getComponent<Canvas>();
    const float width = canvas ? canvas->size().x : 1080.0f;
    if (!rt) return destroySelf();
    Tweens::anchorPosX(*rt, width, kSlideSeconds).onComplete([self = ref<BallsManager>()] {
        if (BallsManager* m = self.get()) m->destroySelf();
    });
}

void BallsManager::destroySelf() {
    if (GameData* d = GameData::instance()) d->UpdateGui = true;
    GameObject::destroy(gameObject());
}

} // namespace swish

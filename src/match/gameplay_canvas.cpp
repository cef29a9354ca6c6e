#include "match/gameplay_canvas.hpp"

#include "items/items_controller.hpp"
#include "items/water_drinks.hpp"
#include "match/game_manager.hpp"
#include "match/hud_names.hpp"
#include "match/match_links.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/ui_line.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>

namespace swish {

// ---- rules ----------------------------------------------------------------------------------

namespace gameplay_screen {

// The thresholds are cumulative, so for profile 0 the chances are about 5%, 40%, 40% and 15% for
// levels 0 to 3. Other profiles get level 2 about a fifth of the time and level 3 otherwise.
// Bounds are exclusive: u = 0.45 on profile 0 falls through to level 2.
int rivalSignalLevel(int profile, float u) {
    if (profile != 0) return u < 0.2f ? 2 : 3;
    if (u < 0.05f) return 0;
    if (u < 0.45f) return 1;
    if (u < 0.85f) return 2;
    return 3;
}

// Levels 0 to 2 double as child indices of the icon set; level 3 and anything out of range give
// kNoIcon.
int rivalSignalIcon(int level) {
    return level >= 0 && level < kBestSignal ? level : kNoIcon;
}

int playerSignalIcon(int delayMs) {
    // An unanswered probe is the worst signal there is, not a perfect one.
    if (delayMs < 0) return kLostSignalIcon;
    // Exactly 400 ms still counts as good. 401 to 999 ms gives icon 2 and 1000 ms or more gives
    // icon 1, so icon 0 is left to the unanswered probe.
    if (delayMs <= 400) return kNoIcon;
    return delayMs < 1000 ? 2 : 1;
}

// Rarities outside 0 and 1, negative ones included, refill the whole bar.
float waterRefillShare(int rarity) {
    switch (rarity) {
    case 0: return 0.4f;
    case 1: return 0.7f;
    default: return 1.0f;
    }
}

// A separate table from waterRefillShare(), so a change to one must be made in both or the title
// will promise a different refill from the one the bar shows.
int waterRefillPercent(int rarity) {
    switch (rarity) {
    case 0: return 40;
    case 1: return 70;
    default: return 100;
    }
}

std::string waterTitle(const ItemRecord& water) {
    return water.title + ": Stamina Refill " + std::to_string(waterRefillPercent(water.rarity)) +
           "%";
}

} // namespace gameplay_screen

// ---- the screen -----------------------------------------------------------------------------

namespace {

using gameplay_screen::kNoIcon;

// Signal steps wait in real seconds, whereas the wind period below is counted with
// Time::deltaTime().
constexpr float kSignalPeriod = 5;
constexpr float kWindPeriod = 5;
// The water panel's y when out of view; it slides between this and 0.
constexpr float kWaterHiddenY = -300;
constexpr float kCellWidth = 210;
constexpr float kCellGap = 24;
const Color kPanelColor = Color::fromBytes(16, 19, 27, 200);
const Color kAccent = Color::fromBytes(242, 140, 40);

constexpr const char* kWho = "GameplayCanvas";

GameObject* descendant(GameObject& root, std::string_view name) {
    return root.requireDescendant(name, kWho);
}

// A failed lookup becomes an empty Ref, so code using these fields must test get() before touching
// the element.
Ref<GameObject> objectRef(GameObject& root, std::string_view name) {
    GameObject* obj = descendant(root, name);
    return obj ? obj->ref() : Ref<GameObject>{};
}

template <class T> Ref<T> componentRef(GameObject& root, std::string_view name) {
    GameObject* obj = descendant(root, name);
    T* c = obj ? obj->getComponent<T>() : nullptr;
    // The template keyword is required because the type of c depends on T; without it the < would
    // parse as less-than.
    return c ? c->template ref<T>() : Ref<T>{};
}

Color rarityTint(int rarity) {
    switch (rarity) {
    case 0: return Color::fromBytes(127, 211, 255);
    case 1: return Color::fromBytes(186, 140, 255);
    default: return Color::fromBytes(255, 196, 80);
    }
}

bool inOnlineCohort() {
    return onlineCohort(PlayerPrefs::GetInt(cohort_keys::online, 0));
}

} // namespace

void GameplayCanvas::awake() {
    claimInstance();
    bindElements();
    // Before the match controller starts: its pre-start and this panel need a drink equipped.
    drinks().ensureEquipped();
}

void GameplayCanvas::onDestroy() {
}

void GameplayCanvas::bindElements() {
    GameObject& root = gameObject();
    scorePanel_ = objectRef(root, hud::scorePanel);
    timerPanel_ = objectRef(root, hud::timerPanel);
    playerImage_ = componentRef<Image>(root, hud::playerImage);
    rivalImage_ = componentRef<Image>(root, hud::rivalImage);
    wifiPlayer_ = objectRef(root, hud::wifiPlayer);
    wifiRival_ = objectRef(root, hud::wifiRival);
    windImage_ = objectRef(root, hud::windImage);
    preStart_ = objectRef(root, hud::preStart);
    preStartBg_ = objectRef(root, hud::preStartBg);
    stagePanel_ = objectRef(root, hud::stagePanel);
    waterPanel_ = objectRef(root, hud::waterPanel);
    waterContent_ = objectRef(root, hud::waterContent);
    timerPrestartText_ = componentRef<Text>(root, hud::timerPrestartText);
    waterTitleText_ = componentRef<Text>(root, hud::waterTitleText);
    playerStamina_ = componentRef<Slider>(root, hud::playerStamina);
    rivalStamina_ = componentRef<Slider>(root, hud::rivalStamina);
    silverRow_ = objectRef(root, hud::silverBalls);
}

void GameplayCanvas::spendWaterCard() {
    drinks().spendCard();
}

void GameplayCanvas::ensureWaterEquipped() {
    drinks().ensureEquipped();
}

const ItemList& GameplayCanvas::items() const {
    return itemList ? *itemList : ItemsController::items();
}

WaterDrinks GameplayCanvas::drinks() const { return WaterDrinks(items()); }

void GameplayCanvas::start() {
    const bool mayRival = matchLinks().mayRival();
    // Both conditions are needed: the player is in the online cohort and the match can have a
    // rival.
    signalsOn_ = inOnlineCohort() && mayRival;
    // Clears the icons inside each set before the set itself is switched on, so none left active
    // in the scene shows through.
    showIcon(wifiPlayer_, kNoIcon);
    showIcon(wifiRival_, kNoIcon);
    if (GameObject* set = wifiPlayer_.get()) set->setActive(signalsOn_);
    if (GameObject* set = wifiRival_.get()) set->setActive(signalsOn_);
    if (signalsOn_) {
        // Must come before the routines start, because rivalSignalStep() does nothing while the
        // profile is still -1. A draw of 0 gives the weak link; the other values behave alike.
        rivalProfile_ = Random::range(0, 5);
        startRoutine(rivalSignalRoutine());
        startRoutine(playerSignalRoutine());
    }
    if (!mayRival) hideTopPanels();
    // The match controller is built before this screen and has started already: its rules are
    // the ones this match is played by.
    const GameManager* match = GameManager::instance();
    // Without a match controller the row is hidden.
    if (GameObject* row = silverRow_.get())
        row->setActive(match && match->rules().core.silverBalls);
    // The controller has made the aim line under this canvas in its cohort; others have none.
    if (match && match->rules().core.aimLine)
        if (GameObject* line = gameObject().requireChild(hud::aimLine, kWho)) dressAimLine(*line);
}

void GameplayCanvas::hideTopPanels() {
    if (GameObject* p = timerPanel_.get()) p->setActive(false);
    if (GameObject* p = scorePanel_.get()) p->setActive(false);
}

// ---- signals --------------------------------------------------------------------------------

void GameplayCanvas::showIcon(const Ref<GameObject>& set, int child) {
    // Shows at most one child. kNoIcon, being -1, matches no index and so switches them all off.
    GameObject* icons = set.get();
    if (!icons) return;
    for (std::size_t i = 0; i < icons->childCount(); ++i)
        icons->child(i)->setActive(static_cast<int>(i) == child);
}

void GameplayCanvas::rivalSignalStep() {
    if (rivalProfile_ < 0) return;
    const int level = gameplay_screen::rivalSignalLevel(rivalProfile_, Random::value());
    // The level is published for the rest of the match as well as drawn, so the simulated signal
    // and its icon agree. On profile 0 a draw of 0.3 stores level 1 and shows child 1.
    GameManager::rivalInternetLevel = level;
    showIcon(wifiRival_, gameplay_screen::rivalSignalIcon(level));
}

void GameplayCanvas::playerSignalStep() {
    const int delay = matchLinks().networkDelayMs();
    showIcon(wifiPlayer_, gameplay_screen::playerSignalIcon(delay));
}

Routine GameplayCanvas::rivalSignalRoutine() {
    while (true) {
        // Steps before waiting, so an icon can appear at once and not five seconds into the match.
        rivalSignalStep();
        co_await realSeconds(kSignalPeriod);
    }
}

Routine GameplayCanvas::playerSignalRoutine() {
    while (true) {
        playerSignalStep();
        co_await realSeconds(kSignalPeriod);
    }
}

// ---- every frame ----------------------------------------------------------------------------

void GameplayCanvas::update() {
    // An icon for a wind that does not blow would tell the player to allow for it.
    const GameManager* match = GameManager::instance();
    if (GameObject* wind = windImage_.get()) wind->setActive(match && match->windForce != 0);
    windClock_ += Time::deltaTime();
    if (windClock_ >= kWindPeriod) {
        windClock_ -= kWindPeriod;
        swingWind();
    }
}

void GameplayCanvas::swingWind() {
    GameObject* wind = windImage_.get();
    if (!wind) return;
    // Stops a swing still in progress, which would otherwise fight the new one over the same
    // rotation. The icon then jumps to 15 degrees and springs back to zero over a second.
    Tweens::killAll(*wind);
    wind->transform().localRotation = Quat(glm::radians(Vec3(0, 0, 15)));
    Tweens::rotateLocal(*wind, Vec3(0), 1).setEase(Ease::OutElastic);
}

// Done in the late pass so that pictures and aim points changed during the frame's updates are
// picked up before drawing.
void GameplayCanvas::lateUpdate() {
    fillMissingPictures();
    followAimLine();
}

// The profile and the fake rivals may carry no picture; a blank square reads as a fault.
void GameplayCanvas::fillMissingPictures() {
    // Checked each frame, so a picture that is blanked later in the match gets the default too.
    for (const Ref<Image>* picture : {&playerImage_, &rivalImage_})
        if (Image* img = picture->get(); img && img->sprite.empty()) img->sprite = "gc_avatar";
}

// The match controller makes the aim line's two end points; the screen draws it.
void GameplayCanvas::dressAimLine(GameObject& line) {
    UILine& stroke = line.addComponent<UILine>();
    stroke.width = 14;
    stroke.color = Color::white().withAlpha(0.85f);
    aimStroke_ = stroke.ref<UILine>();
    for (const char* end : {hud::aimStart, hud::aimEnd}) {
        GameObject* point = line.requireChild(end, kWho);
        if (!point) continue;
        // Compares the text through string_view; comparing the two char pointers would test
        // addresses instead of names.
        const bool start = std::string_view(end) == hud::aimStart;
        RectTransform::of(*point).sizeDelta = start ? Vec2(56) : Vec2(40);
        Image& dot = point->addComponent<Image>();
        dot.sprite = "gc_circle";
        dot.color = start ? kAccent : Color::white();
        // Keeps the dots from catching touches meant for what lies beneath them.
        dot.raycastTarget = false;
        (start ? aimStart_ : aimEnd_) = point->ref();
    }
}

void GameplayCanvas::followAimLine() {
    UILine* stroke = aimStroke_.get();
    GameObject* from = aimStart_.get();
    GameObject* to = aimEnd_.get();
    if (!stroke || !from || !to) return; // no aim line in this cohort
    // Anchored positions are copied without conversion, which relies on both points being direct
    // children of the line, as dressAimLine() looks them up.
    stroke->start = RectTransform::of(*from).anchoredPosition();
    stroke->end = RectTransform::of(*to).anchoredPosition();
}

// ---- pause ----------------------------------------------------------------------------------

void GameplayCanvas::pauseDialog() {
    if (GameManager* gm = GameManager::instance()) gm->PauseDialog();
}

// ---- pre-start ------------------------------------------------------------------------------

void GameplayCanvas::showPreStart() {
    const WaterDrinks water = drinks();
    const Item* equipped = water.equipped();
    currentId_ = equipped ? equipped->id() : std::string();
    itemClick();
    if (GameObject* bg = preStartBg_.get())
        if (Image* img = bg->getComponent<Image>()) {
            Tweens::killAll(*bg);
            img->color.a = 0;
            Tweens::fade(*img, 0.5f, 0.2f).setUpdate(true);
        }
    if (GameObject* panel = stagePanel_.get()) {
        Tweens::killAll(*panel);
        panel->transform().localScale = Vec3(0.1f);
        Tweens::scale(*panel, 0.9f, 0.3f).setEase(Ease::OutBack).setUpdate(true);
    }
    if (Text* t = timerPrestartText_.get()) t->text = "3";
    if (GameObject* panel = waterPanel_.get()) {
        RectTransform& rt = RectTransform::of(*panel);
        Tweens::killAll(*panel);
        rt.setAnchoredPosition({rt.anchoredPosition().x, kWaterHiddenY});
        Tweens::anchorPosY(rt, 0, 0.3f).setEase(Ease::OutBack).setUpdate(true);
    }
}

// Unlike the entrance, nothing is reset first: each tween starts from the current value, so hiding
// halfway through the entrance turns back from there without a jump.
void GameplayCanvas::hidePreStart() {
    if (GameObject* bg = preStartBg_.get())
        if (Image* img = bg->getComponent<Image>()) {
            Tweens::killAll(*bg);
            Tweens::fade(*img, 0, 0.3f).setUpdate(true);
        }
    if (GameObject* panel = stagePanel_.get()) {
        Tweens::killAll(*panel);
        Tweens::scale(*panel, 0.0f, 0.3f).setEase(Ease::InBack).setUpdate(true);
    }
    if (GameObject* panel = waterPanel_.get()) {
        Tweens::killAll(*panel);
        Tweens::anchorPosY(RectTransform::of(*panel), kWaterHiddenY, 0.3f)
            .setEase(Ease::InBack)
            .setUpdate(true);
    }
}

// ---- water ----------------------------------------------------------------------------------

const Item* GameplayCanvas::currentWater() const {
    return currentId_.empty() ? nullptr : items().find(currentId_);
}

void GameplayCanvas::updateViewWaterContent() {
    rebuildWaterCells();
    const Item* equipped = drinks().equipped();
    currentId_ = equipped ? equipped->id() : std::string();
}

void GameplayCanvas::rebuildWaterCells() {
    cellIds_.clear();
    GameObject* content = waterContent_.get();
    if (!content) return;
    while (content->childCount() > 0) {
        GameObject* old = content->child(0);
        old->setParent(nullptr);
        GameObject::destroy(*old);
    }
    int slot = 0;
    for (const Item* water : drinks().pickerOrder()) {
        makeWaterCell(*content, *water, slot++);
        cellIds_.push_back(water->id());
    }
    const float span = slot * kCellWidth + (slot - 1) * kCellGap;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        RectTransform& rt = RectTransform::of(*content->child(i));
        const float x = -span / 2 + kCellWidth / 2 + static_cast<float>(i) * (kCellWidth + kCellGap);
        rt.setAnchoredPosition({x, 0});
    }
}

void GameplayCanvas::makeWaterCell(GameObject& content, const Item& water, int slot) {
    using ui::Layout;
    const WaterDrinks list = drinks();
    const bool pickable = list.pickable(water);
    const Item* worn = list.equipped();
    const bool equipped = worn == &water;
    Ref<GameplayCanvas> self = ref<GameplayCanvas>();
    const std::string id = water.id();
    ui::ButtonOptions options;
    options.layout = Layout::at({0, 0}, {kCellWidth, 250});
    options.sprite = "panel";
    options.color = equipped ? kAccent.withAlpha(0.9f) : kPanelColor;
    options.onClick = [self, id] {
        if (auto* c = self.get()) c->pickWater(id);
    };
    GameObject& cell = ui::makeButton(content, "Water" + std::to_string(slot), "", options);
    if (GameObject* label = cell.requireChild(ui::buttonLabel, kWho)) label->setActive(false);
    ui::makeImage(cell, "Icon", "gc_water", Layout::at({0, 30}, {120, 120}),
                  pickable ? rarityTint(water.record().rarity) : Color::gray());
    ui::makeText(cell, "Title", water.title(), 22,
                 {.layout = Layout::at({0, -62}, {200, 40}), .bold = true});
    if (WaterDrinks::endless(water))
        ui::makeImage(cell, "Infinity", "gc_infinity", Layout::at({0, -100}, {64, 32}));
    else
        ui::makeText(cell, "Count", "x" + std::to_string(water.cardsCount()), 30,
                     {.layout = Layout::at({0, -100}, {200, 40}),
                      .color = equipped ? Color::white() : kAccent,
                      .bold = true});
    ui::makeImage(cell, "Selected", "gc_check", Layout::at({80, 100}, {52, 52}))
        .setActive(equipped);
    ui::makeImage(cell, "NotOwned", "gc_lock", Layout::at({0, 30}, {64, 64}))
        .setActive(!pickable);
    if (Button* b = cell.getComponent<Button>()) b->interactable = pickable;
}

void GameplayCanvas::pickWater(const std::string& itemId) {
    const WaterDrinks list = drinks();
    const Item* water = items().find(itemId);
    if (!water || water->type() != ItemType::Water || !list.pickable(*water)) return;
    currentId_ = water->id();
    itemClick();
    // Worn as the item screens wear an item: "ItemEquip", and the leagues' relief for better gear.
    ItemsController::equipItem(*water);
    rebuildWaterCells();
}

void GameplayCanvas::itemClick() {
    const Item* water = currentWater();
    if (!water) return;
    GameManager* gm = GameManager::instance();
    if (Text* title = waterTitleText_.get())
        title->text = gm && gm->stage >= 2 ? gameplay_screen::waterTitle(water->record())
                                             : water->title();
    const float share = gameplay_screen::waterRefillShare(water->record().rarity);
    if (!gm || gm->maxPlayerStamina <= 0) {
        // Nothing in a match fills the stamina maxima; the bar then shows the refill alone.
        setStaminaBar(playerStamina_, share);
        return;
    }
    setStaminaBar(playerStamina_,
                  (gm->playerStamina + share * gm->maxPlayerStamina) / gm->maxPlayerStamina);
}

void GameplayCanvas::setStaminaBar(const Ref<Slider>& bar, float share) {
    // Set without notifying, so a preview does not reach the slider's change listeners as if the
    // player had moved it.
    if (Slider* s = bar.get()) s->setValueWithoutNotify(std::clamp(share, 0.0f, 1.0f));
}

} // namespace swish

#include "scenes/menu_scene.hpp"
#include "scenes/balls_page.hpp"
#include "scenes/battle_pass_page.hpp"
#include "scenes/chest_slots_page.hpp"
#include "scenes/divisions_page.hpp"
#include "scenes/items_page.hpp"
#include "scenes/standing_chests.hpp"
#include "scenes/tutorial_guide.hpp"

#include "content/content_loader.hpp"
#include "economy/currency_flight.hpp"
#include "items/items_controller.hpp"
#include "menu/bottom_panel_controller.hpp"
#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/message_popup.hpp"
#include "menu/profile_controller.hpp"
#include "menu/settings_controller.hpp"
#include "menu/unavailable_look.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/horizontal_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/snap_carousel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/ab_test.hpp"
#include "rooms/room_selector_names.hpp"
#include "rooms/rooms_manager.hpp"

#include <array>

namespace swish {
namespace {

using ui::Layout;

constexpr Color kCard{0.16f, 0.2f, 0.32f, 1};
constexpr Color kLossRed{1.0f, 0.45f, 0.42f, 1}; // light enough to read on the navy cards
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
// Shared by the room carousel, its pages and the settings plate, so a change here moves them
// together. The plates of a room card are 40 narrower than this.
constexpr float kCardWidth = 900;

// The name is what other code finds the page by, so it has to match the names in kTabs and the
// lookups in makeBottomPanel. The title is always a child called "Title", which makeDivisionsPage
// relies on. Contents added by the caller come after it in child order.
GameObject& page(GameObject& parent, const char* name, const char* title, bool active) {
    GameObject& p = ui::makeImage(parent, name, "menu_background", Layout::fill());
    ui::makeText(p, "Title", title, 96,
                 {.layout = Layout::at({0, 700}, {900, 130}), .bold = true});
    p.setActive(active);
    return p;
}

// Said where a page or section is there to be reached but its contents are not built yet, so
// the player is not left wondering at an empty screen.
void comingSoon(GameObject& parent, Layout layout = Layout::at({0, 0}, {900, 100})) {
    // The default layout suits a page or dialog, where the notice sits in the middle. makeShopPage
    // passes its own, because its sections hang from the top of a scrolled content.
    ui::makeText(parent, "ComingSoon", messages::comingSoon, 48,
                 {.layout = layout, .color = Color::white().withAlpha(0.6f)});
}

// A button whose feature is not built yet says so when pressed.
void saysComingSoon(GameObject& button, const std::string& title) {
    // The title is copied into the listener, since a press comes long after the caller's argument
    // is gone. An object without a Button is left as it is.
    if (auto* b = button.getComponent<Button>())
        b->onClick.addListener([title] { showMessage(title, messages::comingSoon); });
}

// A page's own room between its title and the bottom bar.
constexpr float kPageTop = 330, kBottomBarHeight = 200;

// The shop's sections; their contents come with the shop itself.
GameObject& makeShopPage(GameObject& parent) {
    GameObject& shop = page(parent, menu_screen::shopPanel, "SHOP", false);
    // The anchors stretch the view over the page, so its size is an amount taken off the page's:
    // 330 + 200 = 530 less height. Taking the same room off both ends would misplace it, hence the
    // shift of (200 - 330) / 2 = -65, which leaves 330 free at the top and 200 at the bottom.
    GameObject& scroll = ui::makeScrollView(shop, menu_screen::shopScroll,
                                            {.anchorMin = {0, 0},
                                             .anchorMax = {1, 1},
                                             .position = {0, (kBottomBarHeight - kPageTop) / 2},
                                             .size = {0, -(kPageTop + kBottomBarHeight)}},
                                            false, true);
    GameObject* content = scroll.findChild(ui::scrollContent);
    // Distance of the current section's header from the content's top, negative downwards. With a
    // step of 900 the three headers land at -100, -1000 and -1900, and y ends at -2800.
    float y = -100;
    for (const char* section :
         {menu_screen::bagsSection, menu_screen::coinsSection, menu_screen::gemsSection}) {
        // Anchored to the top centre of the content, so the sections keep their places when the
        // content's height is set after the loop.
        auto sectionAt = [](float top, float height) {
            return Layout{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, top},
                          .size = {900, height}};
        };
        // The section's own name doubles as the visible caption, while the object gets that name
        // plus the header suffix. Renaming a section therefore changes both the text on screen and
        // the name a lookup needs.
        ui::makeText(*content, std::string(section) + menu_screen::sectionHeaderSuffix, section, 64,
                     {.layout = sectionAt(y, 120)});
        comingSoon(*content, sectionAt(y - 120, 100));
        y -= 900;
    }
    // The content is made as tall as the sections reached: y is -2800 after three of them, so the
    // height is 2800. It has to follow the loop, and a further section adds its 900 without any
    // change here.
    if (auto* rt = content->getComponent<RectTransform>()) rt->sizeDelta.y = -y;
    return shop;
}

// The divisions page with the background the tournament tab shows while it is selected: the
// background comes first, so the page's title and contents are drawn over it.
GameObject& makeDivisionsPage(GameObject& parent) {
    GameObject& divisions = page(parent, menu_screen::divisionsPanel, "DIVISIONS", false);
    // Starts hidden. makeBottomPanel finds it by this name under the divisions page and gives it
    // to the BottomPanelController, so it has to stay a child of this page.
    ui::makePanel(divisions, menu_screen::tournamentBackground, Layout::fill(), kCard)
        .setActive(false);
    // page() has already made the title, so the background came after it and would cover it.
    // Detaching the title and attaching it again puts it at the end of the children, behind
    // nothing made so far.
    GameObject& title = *divisions.findChild("Title");
    title.setParent(nullptr);
    title.setParent(&divisions);
    return divisions;
}

// Returns plain options without a handler. A caller that needs one keeps the result in a variable
// and sets onClick before passing it to makeButton.
ui::ButtonOptions orangeButton(Layout layout, float fontSize = 60) {
    return {.layout = layout, .sprite = "button_orange", .fontSize = fontSize,
            .textColor = Color::white()};
}

// The same contract as orangeButton, with a smaller default font (44 against 60) for the secondary
// actions.
ui::ButtonOptions darkButton(Layout layout, float fontSize = 44) {
    return {.layout = layout, .sprite = "button_dark", .fontSize = fontSize,
            .textColor = Color::white()};
}

// A balance chip: a dark rounded plate with the currency's icon at its left end and the amount
// in the rest of it. The amount is a sibling of the chip (found by its name alone), kept clear
// of the icon and drawn smaller rather than over it when it grows long.
Ref<Text> balanceChip(GameObject& parent, const char* name, const char* icon, const char* textName,
                      Vec2 at, float width, float fontSize) {
    constexpr float kIcon = 84, kPad = 8;
    GameObject& chip = ui::makeImage(parent, name, "card", Layout::at(at, {width, 96}));
    const float iconX = -width / 2 + kPad + kIcon / 2;
    GameObject& iconObj = ui::makeImage(chip, "Icon", icon, Layout::at({iconX, 0}, {kIcon, kIcon}));
    // Coins and gems that are credited fly into their chip.
    const std::string sprite = icon;
    if (sprite == "coin" || sprite == "gem")
        iconObj.addComponent<BalanceChipTarget>().balance =
            sprite == "coin" ? Balance::Cash : Balance::Gems;
    const float textLeft = iconX + kIcon / 2 + kPad, textRight = width / 2 - 2 * kPad;
    GameObject& label = ui::makeText(
        parent, textName, "", fontSize,
        {.layout = Layout::at({at.x + (textLeft + textRight) / 2, at.y},
                              {textRight - textLeft, 90}),
         .bold = true});
    Text* text = label.getComponent<Text>();
    text->shrinkToFit = true;
    return text->ref<Text>();
}

// A plain 900 by 900 card that starts hidden. It brings neither a shade nor a close button: the
// caller adds those, and addCloseButton counts on this size for its corner.
GameObject& makeDialog(GameObject& parent, const char* name) {
    GameObject& dialog = ui::makePanel(parent, name, Layout::at({0, 0}, {900, 900}), kCard);
    dialog.setActive(false);
    return dialog;
}

// A dialog over the rooms page. Its shade, drawn under its plate, dims the cards and keeps
// presses from reaching them (a locked card, a fee) while it is open.
GameObject& makeRoomDialog(GameObject& parent, const char* name) {
    GameObject& dialog = ui::makeElement(parent, name, Layout::at({0, 0}, {900, 900}));
    ui::makePanel(dialog, "Shade", Layout::at({0, 0}, {6000, 6000}), ui::kModalShade);
    ui::makePanel(dialog, "Plate", Layout::fill(), kCard);
    dialog.setActive(false);
    return dialog;
}

// An "X" in the dialog's corner that hides it.
void addCloseButton(GameObject& dialog, const char* name = room_selector::closeButton) {
    GameObject& close = ui::makeButton(dialog, name, "X",
                                       {.layout = Layout::at({370, 370}, {110, 110}),
                                        .sprite = "button_dark",
                                        .fontSize = 56,
                                        .textColor = Color::white(),
                                        .onClick = [ref = dialog.ref()] {
                                            if (auto* d = ref.get()) d->setActive(false);
                                        }});
    if (!dialog.getComponent<BackKeyTarget>()) backPresses(dialog, &close);
}

// A caption at the left of a settings row.
void rowLabel(GameObject& parent, const char* name, const char* text, float y) {
    // The box is 760 wide about x = -30, so the text starts at -410, which is 40 inside the 900
    // wide plate of the settings page.
    ui::makeText(parent, name, text, 52,
                 {.layout = Layout::at({-30, y}, {760, 80}), .alignment = TextAlign::MiddleLeft,
                  .bold = true});
}

// A volume bar: a dim track, the filled share in the accent colour, a round white handle.
Ref<Slider> volumeSlider(GameObject& parent, const char* name, float y) {
    GameObject& bar = ui::makeSlider(parent, name, 0, 1, 0.75f, Layout::at({0, y}, {800, 36}));
    // A light track: a black one vanished into the dark card, hiding where the bar ends.
    bar.findChild("Background")->getComponent<Image>()->color = Color::white().withAlpha(0.4f);
    bar.findChild("Fill")->getComponent<Image>()->color = kAccent;
    GameObject* handle = bar.findChild("Handle");
    handle->getComponent<Image>()->sprite = "gc_circle";
    handle->getComponent<RectTransform>()->sizeDelta = {76, 40};
    return bar.getComponent<Slider>()->ref<Slider>();
}

// An on/off switch at the right end of a row: a green track with "ON" while on, a grey one
// with "OFF" while off, both light against the page's dark card, their words dark on them.
const ui::SwitchLook kSettingSwitch{.trackSprite = "button",
                                    .knobSprite = "gc_circle",
                                    .onColor = Color::fromBytes(70, 200, 110),
                                    .offColor = Color::fromBytes(140, 148, 170),
                                    .knobColor = Color::white(),
                                    .onTextColor = Color::fromBytes(12, 40, 20),
                                    .offTextColor = Color::fromBytes(20, 24, 40),
                                    .fontSize = 38};

Ref<Toggle> settingSwitch(GameObject& parent, const char* name, float y) {
    GameObject& toggle =
        ui::makeSwitch(parent, name, true, Layout::at({320, y}, {200, 96}), kSettingSwitch);
    return toggle.getComponent<Toggle>()->ref<Toggle>();
}

// The reset's confirmation: a shade over the page and a card that says what goes.
GameObject& makeResetConfirmation(GameObject& body, SettingsController& settings) {
    const Ref<SettingsController> self = settings.ref<SettingsController>();
    GameObject& shade =
        ui::makePanel(body, menu_screen::resetProgressPanel, Layout::fill(), ui::kModalShade);
    GameObject& card = ui::makeImage(shade, "Card", "card", Layout::at({0, 0}, {900, 860}), kCard);
    ui::makeText(card, "Title", "RESET PROGRESS?", 64,
                 {.layout = Layout::at({0, 320}, {760, 100}), .bold = true});
    ui::makeText(card, menu_screen::resetWarning,
                 "Everything you have won is lost for good: cash, gems, trophies, open rooms, "
                 "balls, statistics and your name. The game starts again as on its first launch.",
                 42, {.layout = Layout::at({0, 60}, {760, 380})});
    auto on = [self](void (SettingsController::*fn)()) {
        return [self, fn] {
            if (SettingsController* s = self.get()) (s->*fn)();
        };
    };
    ui::ButtonOptions yes = orangeButton(Layout::at({-200, -300}, {360, 140}), 52);
    yes.onClick = on(&SettingsController::confirmReset);
    ui::makeButton(card, menu_screen::resetYes, "RESET", yes);
    ui::ButtonOptions no = darkButton(Layout::at({200, -300}, {360, 140}), 52);
    no.onClick = on(&SettingsController::cancelReset);
    GameObject& keep = ui::makeButton(card, menu_screen::resetNo, "KEEP", no);
    backPresses(shade, &keep);
    ui::ButtonOptions close = darkButton(Layout::at({380, 380}, {100, 100}), 52);
    close.onClick = on(&SettingsController::cancelReset);
    ui::makeButton(card, menu_screen::resetClose, "X", close);
    shade.setActive(false);
    return shade;
}

GameObject& makeSettingsPage(GameObject& parent) {
    GameObject& settingsPage = page(parent, menu_screen::settingsPanel, "SETTINGS", false);
    SettingsController& settings = settingsPage.addComponent<SettingsController>();
    const Ref<SettingsController> self = settings.ref<SettingsController>();
    auto on = [self](void (SettingsController::*fn)()) {
        return [self, fn] {
            if (SettingsController* s = self.get()) (s->*fn)();
        };
    };
    GameObject& body = ui::makeElement(settingsPage, menu_screen::settingsBody, Layout::fill());
    ui::makeImage(body, "Plate", "card", Layout::at({0, 20}, {kCardWidth, 1240}), kCard);
    rowLabel(body, "MusicLabel", "MUSIC", 510);
    settings.MusicSlider = volumeSlider(body, menu_screen::musicSlider, 420);
    rowLabel(body, "SoundLabel", "SOUNDS", 300);
    settings.SoundSlider = volumeSlider(body, menu_screen::soundSlider, 210);
    rowLabel(body, "SpecialEffectsLabel", "SPECIAL EFFECTS", 60);
    settings.SpecialEffects = settingSwitch(body, menu_screen::specialEffectsToggle, 60);
    rowLabel(body, "VibrationLabel", "VIBRATION", -100);
    settings.Vibration = settingSwitch(body, menu_screen::vibrationToggle, -100);
    settings.MusicSlider->onValueChanged.addListener([on](float) { on(&SettingsController::ChangeMusic)(); });
    settings.SoundSlider->onValueChanged.addListener([on](float) { on(&SettingsController::ChangeSounds)(); });
    for (Ref<Toggle> t : {settings.SpecialEffects, settings.Vibration})
        t->onValueChanged.addListener([on](bool) { on(&SettingsController::changeSwitches)(); });
    ui::ButtonOptions withdraw = darkButton(Layout::at({0, -250}, {700, 110}), 42);
    withdraw.onClick = on(&SettingsController::withdrawConsent);
    settings.WithdrawConsent = ui::makeButton(body, menu_screen::withdrawConsent,
                                              "WITHDRAW CONSENT", withdraw)
                                   .getComponent<Button>()
                                   ->ref<Button>();
    ui::ButtonOptions reset = darkButton(Layout::at({0, -380}, {700, 110}), 42);
    reset.onClick = on(&SettingsController::askReset);
    ui::makeButton(body, menu_screen::resetProgress, "RESET PROGRESS", reset);
    ui::ButtonOptions back = orangeButton(Layout::at({0, -520}, {600, 130}), 56);
    back.onClick = on(&SettingsController::hideSettings);
    backPresses(settingsPage, &ui::makeButton(body, menu_screen::settingsBack, "BACK", back));
    settings.versionText = ui::makeText(body, menu_screen::versionText, "", 34,
                                        {.layout = Layout::at({0, -670}, {900, 60}),
                                         .color = Color::white().withAlpha(0.6f)})
                               .getComponent<Text>()
                               ->ref<Text>();
    settings.ResetProgressPanel = makeResetConfirmation(body, settings).ref();
    return settingsPage;
}

// The profile dialog: the name, the statistics beside their labels, the social login state,
// a way on to the settings and an "X" that closes it with its shade.
GameObject& makeProfileDialog(GameObject& parent, GameObject& shade) {
    GameObject& dialog = ui::makeImage(parent, menu_screen::profileDialog, "card",
                                       Layout::at({0, 0}, {900, 1300}), kCard);
    dialog.setActive(false);
    ProfileController& profile = dialog.addComponent<ProfileController>();
    profile.background = shade.ref();
    const Ref<ProfileController> self = profile.ref<ProfileController>();
    auto on = [self](void (ProfileController::*fn)()) {
        return [self, fn] {
            if (ProfileController* p = self.get()) (p->*fn)();
        };
    };
    ui::makeText(dialog, "Title", "PROFILE", 72,
                 {.layout = Layout::at({0, 540}, {600, 110}), .bold = true});
    ui::makeImage(dialog, "UserPhoto", "UserAvatar", Layout::at({-300, 360}, {170, 170}));
    // The name is a text field: a tap selects the whole name, so typing replaces it.
    GameObject& selection = ui::makeImage(dialog, "UserNameSelection", "",
                                          Layout::at({90, 380}, {560, 90}),
                                          Color::fromBytes(64, 132, 230, 170));
    selection.setActive(false);
    GameObject& name = ui::makeText(dialog, menu_screen::profileName, "", 60,
                                    {.layout = Layout::at({90, 380}, {560, 90}),
                                     .alignment = TextAlign::MiddleLeft, .bold = true,
                                     // the field is pressed where its name is written
                                     .raycastTarget = true});
    Text& nameText = *name.getComponent<Text>();
    nameText.shrinkToFit = true;
    profile.UserName = nameText.ref<Text>();
    InputField& field = name.addComponent<InputField>();
    field.textComponent = nameText.ref<Text>();
    field.selectionMark = selection.ref();
    field.characterLimit = ProfileController::kNameLetters;
    field.onSubmit.addListener([self](const std::string& typed) {
        if (ProfileController* p = self.get()) p->editName(typed);
    });
    profile.UserNameIF = field.ref<InputField>();
    profile.SocialState = ui::makeText(dialog, menu_screen::profileSocial, "", 36,
                                       {.layout = Layout::at({90, 310}, {560, 60}),
                                        .alignment = TextAlign::MiddleLeft,
                                        .color = Color::white().withAlpha(0.6f)})
                              .getComponent<Text>()
                              ->ref<Text>();
    constexpr float kStatsY = -60, kStatsHeight = 560;
    ui::makeImage(dialog, "StatsPlate", "card", Layout::at({0, kStatsY}, {800, kStatsHeight + 40}),
                  Color::black().withAlpha(0.25f));
    ui::makeText(dialog, menu_screen::profileStatLabels,
                 "POINTS\n\nCASH\n\nWINS\n\nGAMES PLAYED\n\nWIN SHARE\n\nBEST RACE", 38,
                 {.layout = Layout::at({-130, kStatsY}, {460, kStatsHeight}),
                  .alignment = TextAlign::MiddleLeft,
                  .color = Color::white().withAlpha(0.7f)});
    profile.ProfileStats = ui::makeText(dialog, menu_screen::profileStats, "", 38,
                                        {.layout = Layout::at({190, kStatsY}, {300, kStatsHeight}),
                                         .alignment = TextAlign::MiddleRight, .color = kAccent,
                                         .bold = true})
                               .getComponent<Text>()
                               ->ref<Text>();
    ui::ButtonOptions settings = darkButton(Layout::at({0, -470}, {560, 130}), 48);
    settings.onClick = on(&ProfileController::showSettings);
    ui::makeButton(dialog, menu_screen::profileSettings, "SETTINGS", settings);
    ui::ButtonOptions close = darkButton(Layout::at({370, 570}, {110, 110}), 56);
    close.onClick = on(&ProfileController::hideProfile);
    ui::makeButton(dialog, menu_screen::profileClose, "X", close);
    backRuns(dialog, on(&ProfileController::backKey));
    return dialog;
}

// The top bar's shop button, at the bar's right end.
constexpr float kShopButtonX = 470, kShopButtonSize = 110;

void makeTopPanel(GameObject& parent, MenuManager& menu) {
    GameObject& top = ui::makeElement(parent, "TopPanel",
                                      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                       .size = {0, 140}});
    // Three chips and the shop's "+" at the right end, side by side without touching.
    constexpr float kChip = 280, kGap = 30, kY = -70;
    // Worked back from the shop button: 470 - 55 - 30 - 140 = 245 is the centre of the last chip,
    // and two steps of 310 to the left give -375 for the first. The chips are thus at -375, -65
    // and 245, and the last one ends at 385, 30 short of the button's edge at 415.
    constexpr float kFirst =
        kShopButtonX - kShopButtonSize / 2 - kGap - kChip / 2 - 2 * (kChip + kGap);
    auto chipX = [&](int i) { return kFirst + float(i) * (kChip + kGap); };
    menu.CashText = balanceChip(top, "CashChip", "coin", "CashText", {chipX(0), kY}, kChip, 50);
    // The field names and the icons don't match by word: the coin stands beside CashText, and
    // CoinsText is the amount beside the gem.
    menu.CoinsText = balanceChip(top, "CoinsChip", "gem", "CoinsText", {chipX(1), kY}, kChip, 50);
    menu.TrophyText =
        balanceChip(top, "TrophyChip", "trophy", "TrophyText", {chipX(2), kY}, kChip, 50);
    menu.TopPanel = top.ref();
}

void makeRoomSelector(GameObject& parent, MenuManager& menu) {
    GameObject& selector = ui::makeImage(parent, "RoomSelector", "menu_background", Layout::fill());
    RoomsManager& rooms = selector.addComponent<RoomsManager>();
    // The panel's header takes the place of the menu's top bar, which it puts away while up.
    constexpr float kHeaderY = 820, kButtonsY = 675, kChip = 300;
    // The chips in the top bar's order: coins, gems, trophies.
    rooms.CashText1 =
        balanceChip(selector, "CashChip1", "coin", "CashText1", {-330, kHeaderY}, kChip, 48);
    rooms.PointsText1 =
        balanceChip(selector, "PointsChip1", "gem", "PointsText1", {0, kHeaderY}, kChip, 48);
    rooms.TrophyText1 =
        balanceChip(selector, "TrophyChip1", "trophy", "TrophyText1", {330, kHeaderY}, kChip, 48);
    rooms.Back = ui::makeButton(selector, "Back", "BACK", darkButton(Layout::at({-340, kButtonsY}, {300, 110})))
                     .ref();
    backPresses(selector, rooms.Back.get());
    rooms.FreeCash = ui::makeButton(selector, "FreeCash", "FREE $",
                                    darkButton(Layout::at({0, kButtonsY}, {300, 110})))
                         .ref();
    rooms.Balls = ui::makeButton(selector, "Balls", "BALLS",
                                 darkButton(Layout::at({340, kButtonsY}, {300, 110})))
                      .ref();
    GameObject& carousel = ui::makeCarousel(selector, "Rooms", Layout::at({0, -90}, {kCardWidth, 1240}));
    for (int i = 0; i < RoomsManager::kRoomCount; ++i) makeRoomCard(carousel, i);
    rooms.carousel = carousel.getComponent<SnapCarousel>()->ref<SnapCarousel>();
    GameObject& mask = ui::makePanel(selector, "Mask", Layout::fill(), Color{0, 0, 0, 0.5f});
    mask.setActive(false);
    rooms.Mask = mask.ref();
    GameObject& subscribe = makeRoomDialog(selector, room_selector::subscribePanel);
    for (const char* close : {room_selector::closeButton, "CloseButton2"})
        addCloseButton(subscribe, close);
    rooms.subscribePanel = subscribe.ref();
    GameObject& offer = makeRoomDialog(selector, room_selector::offerDialog);
    backPresses(offer, &ui::makeButton(offer, room_selector::closeButton, "X",
                                       {.layout = Layout::at({370, 370}, {110, 110}),
                                        .sprite = "button_dark",
                                        .fontSize = 56,
                                        .textColor = Color::white()}));
    rooms.offerDialog = offer.ref();
    GameObject& freeCash = makeRoomDialog(selector, "FreeCashDialog");
    ui::makeText(freeCash, "Title", "FREE CASH", 72,
                 {.layout = Layout::at({0, 250}, {700, 110}), .bold = true});
    comingSoon(freeCash); // its offers come with the free-cash screens
    addCloseButton(freeCash);
    rooms.freeCashDialog = freeCash.ref();
    // The panel's ball shop is the ball collection, made on demand.
    rooms.shopTemplate = [](GameObject& panel) -> GameObject& { return makeBallsPage(panel); };
    rooms.RoomSelector = selector.ref();
    selector.setActive(false);
    menu.RoomSelector = selector.ref();
}

GameObject& makeMenuCohort(GameObject& main, MenuManager& menu) {
    GameObject& cohort = ui::makeElement(main, "MenuCohort", Layout::fill());
    auto button = [&](const char* name, const char* label, float y) -> GameObject& {
        return ui::makeButton(cohort, name, label, orangeButton(Layout::at({0, y}, {660, 122})));
    };
    // The game modes close ranks above the chest slots, which take the row over the bottom bar.
    menu.CareerButton = button("CareerButton", "CAREER", 70).ref();
    menu.OneToOneButton = button("OneToOneButton", "ONE TO ONE", -65).ref();
    GameObject& practice = button("PracticeButton", "PRACTICE", -200);
    practice.getComponent<Button>()->onClick.addListener([] {
        if (MenuManager* m = MenuManager::instance()) m->StartPractice();
    });
    GameObject& leaders = button("LeaderBoardButton", "LEADERS", -335);
    saysComingSoon(leaders, "LEADERS");
    menu.LeaderBoardButton = leaders.ref();
    // The ball picker sits between the game modes and the battle pass's gauge under PROFILE.
    GameObject& balls = ui::makeElement(cohort, "ChangeBallPanel", Layout::at({0, 250}, {900, 240}));
    ui::makeButton(balls, menu_screen::previousBall, "<",
                   darkButton(Layout::at({-330, 0}, {140, 140}), 72));
    ui::makeButton(balls, menu_screen::nextBall, ">",
                   darkButton(Layout::at({330, 0}, {140, 140}), 72));
    GameObject& preview = ui::makeImage(balls, "GuiBall", "ball", Layout::at({0, 0}, {230, 230}));
    menu.GuiBall = preview.getComponent<Image>()->ref<Image>();
    preview.addComponent<Button>().onClick.addListener([] { openBallsPage(); }); // the collection
    menu.ChangeBallPanel = balls.ref();
    GameObject& connect = ui::makeButton(cohort, "FBConnect", "CONNECT",
                                         darkButton(Layout::at({-290, 540}, {340, 120})));
    menu.FBConnect = connect.ref();
    GameObject& noAvatar = ui::makeElement(cohort, "FBNoAvatar", Layout::at({330, 540}, {140, 140}));
    ui::makeImage(noAvatar, "Picture", "UserAvatar", Layout::fill());
    menu.FBNoAvatar = noAvatar.ref();
    menu.ProfileButton = ui::makeButton(cohort, "ProfileButton", "PROFILE",
                                        darkButton(Layout::at({60, 540}, {300, 120})))
                             .ref();
    GameObject& gauge = ui::makeSlider(cohort, "Slider", 0, 1, 0, Layout::at({0, 390}, {600, 30}));
    menu.Slider = gauge.getComponent<Slider>()->ref<Slider>();
    // The battle pass's gauge: a display, not a control; its labels come with the battle pass.
    gauge.getComponent<Slider>()->interactable = false;
    if (GameObject* handle = gauge.findChild("Handle")) handle->setActive(false);
    menu.Fill = Ref<GameObject>(gauge.findChild("Fill") ? gauge.findChild("Fill")->ref()
                                                        : Ref<GameObject>{});
    makeStandingChests(cohort);
    return cohort;
}

// Ties a tab's name to the name of the page it opens. The page is found by that name while the bar
// is built, so a wrong name breaks the building of the scene, not just one press.
struct TabSpec {
    const char* tab;
    const char* page;
};
// The order here is the order of the tabs in the row, and kTabIcons is matched to it by index.
// Moving, adding or removing an entry means doing the same there. The widths add up to 4 * 176 +
// 352 = 1056, and four gaps of 5 make it 1076.
constexpr std::array<TabSpec, 5> kTabs{
    {{menu_screen::shopTab, menu_screen::shopPanel},
     {menu_screen::itemsTab, menu_screen::itemsPanel},
     {menu_screen::mainTab, menu_screen::mainMenuPanel},
     {menu_screen::tournamentTab, menu_screen::divisionsPanel},
     {menu_screen::battlePassTab, menu_screen::battlePassPanel}}};
constexpr float kTabGap = 5; // four narrow tabs and the wide current one fill the width
constexpr std::array<const char*, 5> kTabIcons{"tab_shop", "tab_items", "tab_main",
                                               "tab_tournament", "tab_battlepass"};

// The count of new (red) or upgradable (green) items sits on the corner of the tab that leads to
// them, so the number says where it applies; a press on it still reaches the tab.
void makeItemsBadge(GameObject& tab, MenuManager& menu) {
    // The top right corner, wherever the tab's width puts it.
    const Layout kTabCorner{
        .anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-34, -34}, .size = {64, 64}};
    GameObject& badge =
        ui::makePicture(tab, "AviableBallsIndicator", "gc_circle", kTabCorner, Color::red())
            .gameObject();
    ui::makePicture(badge, menu_screen::ballsBadgeGreen, "gc_circle", Layout::fill(),
                    Color{0.15f, 0.6f, 0.25f, 1});
    ui::makeText(badge, menu_screen::ballsBadgeCount, "", 36,
                 {.layout = Layout::fill(), .bold = true});
    badge.setActive(false);
    menu.AviableBallsIndicator = badge.ref();
}

void makeBottomPanel(GameObject& parent, GameObject& pages, MenuManager& menu) {
    GameObject& bottom = ui::makePanel(parent, "BottomPanel",
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                        .position = {0, -200}, .size = {0, 200}},
                                       kCard.withAlpha(0.96f));
    BottomPanelController& controller = bottom.addComponent<BottomPanelController>();
    // The current tab is twice as wide as the others; the row re-flows when it changes.
    bottom.addComponent<HorizontalLayout>().spacing = kTabGap;
    for (const TabSpec& tabSpec : kTabs) {
        const bool main = std::string(tabSpec.tab) == menu_screen::mainTab;
        GameObject& tab = ui::makeButton(bottom, tabSpec.tab, "",
                                         {.layout = Layout::at({0, 0}, {main ? 352.0f : 176.0f, 176}),
                                          .color = Color::clear()});
        GameObject& selected = ui::makeImage(tab, "Selected", "button_orange", Layout::fill());
        GameObject& normal = ui::makeImage(tab, "Normal", "button_dark", Layout::fill());
        // The label made with the button goes after the two states, so states stay children 0/1.
        if (GameObject* label = tab.findChild(ui::buttonLabel)) {
            label->setParent(nullptr);
            label->setParent(&tab);
        }
        ui::makeImage(tab, "Icon", kTabIcons[std::size_t(&tabSpec - kTabs.data())],
                      Layout::at({0, 0}, {104, 104}));
        selected.setActive(main);
        normal.setActive(!main);
        if (main) controller.CurrentTab = tab.ref();
        tab.getComponent<Button>()->onClick.addListener(
            [tabRef = tab.ref(), pageRef = pages.findChild(tabSpec.page)->ref()] {
                BottomPanelController* c = BottomPanelController::instance();
                GameObject* t = tabRef.get();
                GameObject* p = pageRef.get();
                if (!c || !t || !p) return;
                c->ChangePanel(*p);
                c->ChangeTab(*t);
            });
        if (std::string(tabSpec.tab) == menu_screen::shopTab) menu.ShopTab = tab.ref();
        if (std::string(tabSpec.tab) == menu_screen::itemsTab) makeItemsBadge(tab, menu);
    }
    // Away from the main page the back key goes home, as its tab does.
    GameObject* home = bottom.findChild(menu_screen::mainTab);
    for (const TabSpec& tabSpec : kTabs)
        if (std::string(tabSpec.tab) != menu_screen::mainTab)
            backPresses(*pages.findChild(tabSpec.page), home);
    controller.CurrentPanel = pages.findChild(menu_screen::mainMenuPanel)->ref();
    controller.SettingsPanel = pages.findChild(menu_screen::settingsPanel)->ref();
    controller.tournamentBackground = pages.findChild(menu_screen::divisionsPanel)
                                          ->findChild(menu_screen::tournamentBackground)
                                          ->ref();
    bottom.getComponent<HorizontalLayout>()->arrange();
    menu.BottomPanel = bottom.ref();
}

} // namespace

GameObject& makeRoomCard(GameObject& carousel, int sceneId) {
    GameObject& card = ui::makeCarouselPage(carousel, "Room" + std::to_string(sceneId), kCardWidth);
    RoomItemController& controller = card.addComponent<RoomItemController>();
    controller.SceneID = sceneId;
    card.addComponent<Button>(); // a press on a locked card says what unlocks it
    const Layout plate = Layout::at({0, 0}, {kCardWidth - 40, 1220});
    controller.bgUnlocked = ui::makeImage(card, "BgUnlocked", "card", plate).ref();
    controller.bgLocked =
        ui::makeImage(card, "BgLocked", "card", plate, Color{0.55f, 0.58f, 0.66f, 1}).ref();
    ui::makeText(card, room_card::league, "", 60,
                 {.layout = Layout::at({0, 528}, {760, 76}), .bold = true});
    const auto& rooms = ContentLoader::content().rooms;
    const std::string court =
        sceneId >= 0 && std::size_t(sceneId) < rooms.size() ? rooms[std::size_t(sceneId)].SceneImage : "";
    ui::makeImage(card, "CourtPicture", court, Layout::at({0, 268}, {780, 437}));
    ui::makeImage(card, room_card::icon, "", Layout::at({0, 80}, {600, 140}));

    // The prize on its own line, so a long amount never runs into the coin beside its caption.
    GameObject& prize =
        ui::makeElement(card, room_card::cashPrize, Layout::at({0, -100}, {800, 100}));
    ui::makeText(prize, room_card::cashPrizeText, "", 72,
                 {.layout = Layout::fill(), .color = kAccent, .bold = true})
        .getComponent<Text>()
        ->shrinkToFit = true;
    ui::makeImage(prize, "CoinIcon", "coin", Layout::at({-90, 78}, {56, 56}));
    ui::makeText(prize, "PrizeLabel", "PRIZE", 36, {.layout = Layout::at({20, 78}, {140, 50})});

    // Trophies: "+win  [trophy] t/max  -loss" over a bar that only shows t. The count stays
    // the bar's child but sits above it, on the card, where white reads.
    GameObject& trophy =
        ui::makeElement(card, room_card::trophy, Layout::at({0, -230}, {800, 160}));
    ui::makeText(
        trophy, room_card::winTrophy, "", 44,
        {.layout = Layout::at({-300, 40}, {200, 60}), .color = Color::green(), .bold = true});
    ui::makeText(trophy, room_card::lossTrophy, "", 44,
                 {.layout = Layout::at({300, 40}, {200, 60}), .color = kLossRed, .bold = true});
    ui::makeImage(trophy, "TrophyIcon", "trophy", Layout::at({-70, 40}, {60, 60}));
    ui::makeImage(trophy, room_card::trophySliderBg, "", Layout::at({0, -30}, {620, 50}),
                  Color::black().withAlpha(0.5f));
    GameObject& bar =
        ui::makeSlider(trophy, room_card::trophySlider, 0, 1, 0, Layout::at({0, -30}, {600, 40}));
    bar.getComponent<Slider>()->interactable = false;
    bar.findChild("Background")->getComponent<Image>()->color = Color::black().withAlpha(0.35f);
    bar.findChild("Fill")->getComponent<Image>()->color = kAccent;
    bar.findChild("Handle")->setActive(false);
    ui::makeText(bar, room_card::trophySliderText, "", 34,
                 {.layout = Layout::at({90, 70}, {240, 60}),
                  .alignment = TextAlign::MiddleLeft,
                  .bold = true})
        .getComponent<Text>()
        ->shrinkToFit = true;

    // The start button and the lock take the same place: the coin (or the lock) at the left
    // end, the words in the rest.
    constexpr float kButtonY = -390, kButtonW = 520, kButtonH = 150, kIcon = 84;
    constexpr float kIconX = -kButtonW / 2 + 20 + kIcon / 2;
    constexpr float kWordsLeft = kIconX + kIcon / 2 + 10, kWordsRight = kButtonW / 2 - 20;
    const Layout words = Layout::at({(kWordsLeft + kWordsRight) / 2, 0},
                                    {kWordsRight - kWordsLeft, 120});
    GameObject& fees = ui::makeButton(
        card, room_card::fees, "", orangeButton(Layout::at({0, kButtonY}, {kButtonW, kButtonH})));
    ui::makeText(fees, room_card::feeText, "", 64, {.layout = words, .bold = true})
        .getComponent<Text>()
        ->shrinkToFit = true;
    ui::makeImage(fees, "CoinIcon", "coin", Layout::at({kIconX, 0}, {kIcon, kIcon}));
    GameObject& lock =
        ui::makeElement(card, room_card::lock, Layout::at({0, kButtonY}, {kButtonW, kButtonH}));
    ui::makeImage(lock, "Plate", "button_dark", Layout::fill());
    lock.addComponent<Button>(); // a press says what unlocks the room
    GameObject& toUnlock = ui::makeElement(lock, room_card::toUnlock, Layout::fill());
    // The number alone says nothing: its caption says what it counts.
    Layout caption = words;
    caption.position.y = 32;
    caption.size.y = 44;
    ui::makeText(toUnlock, "Caption", "TROPHIES TO UNLOCK", 30,
                 {.layout = caption, .color = Color::white().withAlpha(0.75f), .bold = true})
        .getComponent<Text>()
        ->shrinkToFit = true;
    Layout count = words;
    count.position.y = -22;
    count.size.y = 70;
    ui::makeText(toUnlock, room_card::trophyToOpen, "", 52, {.layout = count, .bold = true})
        .getComponent<Text>()
        ->shrinkToFit = true;
    ui::makeImage(lock, "LockIcon", "lock", Layout::at({kIconX, 0}, {96, 96}));

    // The video offers sit under the button, inside the card's rim.
    const Layout offer = Layout::at({0, -515}, {600, 90});
    GameObject& adPanel =
        ui::makeButton(card, room_card::leagueForAdPanel, "UNLOCK FOR VIDEO", darkButton(offer));
    addUnavailableLook(adPanel, "UNLOCK FOR VIDEO", messages::noVideo);
    adPanel.setActive(false);
    GameObject& fiery = ui::makeElement(card, room_card::startWithFiery, offer);
    GameObject& fieryButton =
        ui::makeButton(fiery, room_card::normalState, "START ON FIRE", darkButton(Layout::fill()));
    addUnavailableLook(fieryButton, "START ON FIRE", messages::noVideo);
    // Both offers play a video first: they carry its mark, as the result's video offers do.
    for (GameObject* videoOffer : {&adPanel, &fieryButton})
        ui::makeImage(*videoOffer, "VideoIcon", "video",
                      Layout::at({-offer.size.x / 2 + 50, 0}, {56, 56}))
            .getComponent<Image>()
            ->raycastTarget = false;
    ui::makePanel(fiery, room_card::pressedState, Layout::fill(), kAccent).setActive(false);
    fiery.setActive(false);
    return card;
}

void buildMenuScene() {
    buildTutorialGuide();
    GameObject& canvas = ui::makeCanvas("Canvas");
    GameObject& safe = ui::makeSafeArea(canvas);
    GameObject& holder = GameObject::create("MenuManager");
    MenuManager& menu = holder.addComponent<MenuManager>();
    menu.MainCanvas = canvas.ref();
    // The design cohorts belong to the rooms screen, whose subscription offer reads them.
    GameObject::create("ABTest").addComponent<ABTest>();
    // The inventory lives from the first menu on; a later menu's copy replaces it.
    GameObject::create("ItemsController").addComponent<ItemsController>();

    GameObject& pages = ui::makeElement(safe, "Pages", Layout::fill());
    GameObject& main = page(pages, menu_screen::mainMenuPanel, "SWISH", true);
    main.getComponent<RectTransform>()->setAnchoredPosition({-1080, 0});
    menu.MainMenu = main.ref();
    makeMenuCohort(main, menu);
    makeRoomSelector(main, menu);
    menu.MenuCohort = main.findChild("MenuCohort")->ref();
    GameObject& shop = makeShopPage(pages);
    menu.ShopPanel = shop.ref();
    menu.ItemsPanel = page(pages, menu_screen::itemsPanel, "ITEMS", false).ref();
    makeItemScreens(*menu.ItemsPanel.get());
    // Pages whose contents arrive with their own features.
    makeSettingsPage(pages);
    GameObject& divisionsPage = makeDivisionsPage(pages);
    makeBattlePassPage(pages);

    makeTopPanel(safe, menu);
    menu.RoomSelector->getComponent<RoomsManager>()->menuTopBar = menu.TopPanel;
    makeBottomPanel(safe, pages, menu);
    makeBattlePassController(menu);
    // The shop button of the top bar sits two levels below the row that holds the badge.
    GameObject& shopRow = ui::makeElement(*menu.TopPanel.get(), "ShopRow",
                                          Layout::at({kShopButtonX, -70},
                                                     {kShopButtonSize, kShopButtonSize}));
    GameObject& shopHolder = ui::makeElement(shopRow, "ShopHolder", Layout::fill());
    menu.ShopButton = ui::makeButton(shopHolder, "ShopButton", "+", orangeButton(Layout::fill(), 72)).ref();
    ui::makeImage(shopRow, menu_screen::newGift, "", Layout::at({40, 40}, {40, 40}), Color::red())
        .setActive(false);

    GameObject& dialogs = ui::makeElement(safe, "Dialogs", Layout::fill());
    GameObject& dialogBg = ui::makePanel(dialogs, "DialogBG", Layout::fill(), ui::kModalShade);
    dialogBg.setActive(false);
    menu.DialogBG = dialogBg.ref();
    GameObject& collect = makeDialog(dialogs, "CollectDialog");
    ui::makeImage(collect, menu_screen::rays, "", Layout::at({0, 0}, {800, 800}),
                  kAccent.withAlpha(0.3f));
    ui::makeButton(collect, menu_screen::collectButton, "",
                   {.layout = Layout::at({0, -300}, {500, 150})});
    ui::makePanel(collect, menu_screen::cashEffect, Layout::fill(), Color::clear())
        .setActive(false);
    collect.addComponent<BackKeyTarget>(); // the gift is taken with its button, not skipped
    menu.CollectDialog = collect.ref();
    GameObject& info = makeDialog(dialogs, "FBInfoDialog");
    ui::makeText(info, "Title", "PLAY WITH FRIENDS", 68,
                 {.layout = Layout::at({0, 330}, {820, 110}), .bold = true});
    ui::makeImage(info, "Accent", "", Layout::at({0, 260}, {640, 8}), kAccent);
    ui::makeImage(info, "Picture", "UserAvatar", Layout::at({0, 110}, {220, 220}));
    ui::makeText(info, "Message",
                 "Connect to keep your progress on every device and to see your friends' "
                 "scores.",
                 44, {.layout = Layout::at({0, -90}, {800, 170})});
    backPresses(info, &ui::makeButton(info, menu_screen::laterButton, "LATER",
                                      darkButton(Layout::at({-200, -300}, {340, 130}), 50)));
    GameObject& connect = ui::makeButton(info, menu_screen::fbConnect, "CONNECT",
                                         orangeButton(Layout::at({200, -300}, {340, 130}), 50));
    saysComingSoon(connect, "CONNECT"); // the social login is not built yet
    menu.FBInfoDialog = info.ref();
    menu.ProfileDialog = makeProfileDialog(dialogs, dialogBg).ref();
    menu.DailyCashDialog = makeDialog(dialogs, "DailyCashDialog").ref();
    makeDivisionsScreens(divisionsPage, dialogs,
                         *menu.BottomPanel->findChild(menu_screen::tournamentTab));
    GameObject& premium = ui::makeButton(main, "GetPremiumButton", "PREMIUM",
                                         {.layout = Layout::at({-380, 380}, {200, 100})});
    menu.GetPremiumButton = premium.ref();
    makeChestSlots(*menu.MenuCohort.get(), dialogs);
}

} // namespace swish

#include "scenes/menu_scene.hpp"

#include "content/content_loader.hpp"
#include "menu/bottom_panel_controller.hpp"
#include "menu/menu_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/horizontal_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/snap_carousel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "rooms/rooms_manager.hpp"

#include <array>

namespace swish {
namespace {

using ui::Layout;

constexpr Color kBackground{0.09f, 0.12f, 0.2f, 1};
constexpr Color kCard{0.16f, 0.2f, 0.32f, 1};
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
constexpr float kCardWidth = 900;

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
    ui::makeText(parent, "ComingSoon", "COMING SOON", 48,
                 {.layout = layout, .color = Color::white().withAlpha(0.6f)});
}

// A page's own room between its title and the bottom bar.
constexpr float kPageTop = 330, kBottomBarHeight = 200;

// The shop's sections; their contents come with the shop itself.
GameObject& makeShopPage(GameObject& parent) {
    GameObject& shop = page(parent, "ShopPanel", "SHOP", false);
    GameObject& scroll = ui::makeScrollView(
        shop, "Scroll View",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1},
         .position = {0, (kBottomBarHeight - kPageTop) / 2},
         .size = {0, -(kPageTop + kBottomBarHeight)}},
        false, true);
    GameObject* content = scroll.findChild("Viewport/Content");
    float y = -100;
    for (const char* section : {"Bags", "Coins", "Gems"}) {
        auto sectionAt = [](float top, float height) {
            return Layout{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, top},
                          .size = {900, height}};
        };
        ui::makeText(*content, std::string(section) + "Header", section, 64,
                     {.layout = sectionAt(y, 120)});
        comingSoon(*content, sectionAt(y - 120, 100));
        y -= 900;
    }
    if (auto* rt = content->getComponent<RectTransform>()) rt->sizeDelta.y = -y;
    return shop;
}

ui::ButtonOptions orangeButton(Layout layout, float fontSize = 60) {
    return {.layout = layout, .sprite = "button_orange", .fontSize = fontSize,
            .textColor = Color::white()};
}

ui::ButtonOptions darkButton(Layout layout, float fontSize = 44) {
    return {.layout = layout, .sprite = "button_dark", .fontSize = fontSize,
            .textColor = Color::white()};
}

// A balance chip: a dark rounded plate with the currency's icon at its left end.
void balanceChip(GameObject& parent, const char* name, const char* icon, Vec2 at) {
    GameObject& chip = ui::makeImage(parent, name, "card", Layout::at(at, {300, 96}));
    ui::makeImage(chip, "Icon", icon, Layout::at({-120, 0}, {84, 84}));
}

GameObject& makeDialog(GameObject& parent, const char* name) {
    GameObject& dialog = ui::makePanel(parent, name, Layout::at({0, 0}, {900, 900}), kCard);
    dialog.setActive(false);
    return dialog;
}

// An "X" in the dialog's corner that hides it.
void addCloseButton(GameObject& dialog, const char* name = "CloseButton") {
    ui::makeButton(dialog, name, "X", {.layout = Layout::at({380, 380}, {100, 100}),
                                       .onClick = [ref = dialog.ref()] {
                                           if (auto* d = ref.get()) d->setActive(false);
                                       }});
}

void makeTopPanel(GameObject& parent, MenuManager& menu) {
    GameObject& top = ui::makeElement(parent, "TopPanel",
                                      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                       .size = {0, 140}});
    balanceChip(top, "CashChip", "coin", {-330, -70});
    balanceChip(top, "CoinsChip", "gem", {0, -70});
    balanceChip(top, "TrophyChip", "trophy", {330, -70});
    auto label = [&](const char* name, float x) {
        return ui::makeText(top, name, "", 50,
                            {.layout = Layout::at({x + 40, -70}, {220, 100}), .bold = true})
            .getComponent<Text>();
    };
    menu.CashText = label("CashText", -330)->ref<Text>();
    menu.CoinsText = label("CoinsText", 0)->ref<Text>();
    menu.TrophyText = label("TrophyText", 330)->ref<Text>();
    menu.TopPanel = top.ref();
}

void makeRoomSelector(GameObject& parent, MenuManager& menu) {
    GameObject& selector = ui::makeImage(parent, "RoomSelector", "menu_background", Layout::fill());
    RoomsManager& rooms = selector.addComponent<RoomsManager>();
    // The panel's header takes the place of the menu's top bar, which it puts away while up.
    constexpr float kHeaderY = 820, kButtonsY = 675;
    balanceChip(selector, "TrophyChip1", "trophy", {-330, kHeaderY});
    balanceChip(selector, "PointsChip1", "gem", {0, kHeaderY});
    balanceChip(selector, "CashChip1", "coin", {330, kHeaderY});
    auto header = [&](const char* name, float x) {
        return ui::makeText(selector, name, "", 48,
                            {.layout = Layout::at({x + 40, kHeaderY}, {220, 90}), .bold = true})
            .getComponent<Text>()
            ->ref<Text>();
    };
    rooms.TrophyText1 = header("TrophyText1", -330);
    rooms.PointsText1 = header("PointsText1", 0);
    rooms.CashText1 = header("CashText1", 330);
    rooms.Back = ui::makeButton(selector, "Back", "BACK", darkButton(Layout::at({-340, kButtonsY}, {300, 110})))
                     .ref();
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
    GameObject& subscribe = makeDialog(selector, "SubscribePanel");
    for (const char* close : {"CloseButton", "CloseButton2"}) addCloseButton(subscribe, close);
    rooms.subscribePanel = subscribe.ref();
    GameObject& offer = makeDialog(selector, "OfferDialog");
    ui::makeButton(offer, "CloseButton", "X", {.layout = Layout::at({380, 380}, {100, 100})});
    rooms.offerDialog = offer.ref();
    GameObject& freeCash = makeDialog(selector, "FreeCashDialog");
    addCloseButton(freeCash); // its offers come with the free-cash screens; it must still close
    rooms.freeCashDialog = freeCash.ref();
    rooms.RoomSelector = selector.ref();
    selector.setActive(false);
    menu.RoomSelector = selector.ref();
}

GameObject& makeMenuCohort(GameObject& main, MenuManager& menu) {
    GameObject& cohort = ui::makeElement(main, "MenuCohort", Layout::fill());
    auto button = [&](const char* name, const char* label, float y) -> GameObject& {
        return ui::makeButton(cohort, name, label, orangeButton(Layout::at({0, y}, {660, 150})));
    };
    menu.CareerButton = button("CareerButton", "CAREER", -130).ref();
    menu.OneToOneButton = button("OneToOneButton", "ONE TO ONE", -305).ref();
    GameObject& practice = button("PracticeButton", "PRACTICE", -480);
    practice.getComponent<Button>()->onClick.addListener([] {
        if (MenuManager* m = MenuManager::instance) m->StartPractice();
    });
    menu.LeaderBoardButton = button("LeaderBoardButton", "LEADERS", -655).ref();
    GameObject& balls = ui::makeElement(cohort, "ChangeBallPanel", Layout::at({0, 130}, {900, 340}));
    ui::makeButton(balls, "Previous", "<", darkButton(Layout::at({-350, 0}, {150, 150}), 72));
    ui::makeButton(balls, "Next", ">", darkButton(Layout::at({350, 0}, {150, 150}), 72));
    menu.GuiBall = ui::makeImage(balls, "GuiBall", "ball", Layout::at({0, 0}, {320, 320}))
                       .getComponent<Image>()
                       ->ref<Image>();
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
    GameObject& badge = ui::makeImage(cohort, "AviableBallsIndicator", "", Layout::at({400, 380}, {80, 80}),
                                      Color::red());
    ui::makeImage(badge, "Green", "", Layout::fill(), Color::green());
    ui::makeText(badge, "Text", "", 40);
    badge.setActive(false);
    menu.AviableBallsIndicator = badge.ref();
    GameObject& gauge = ui::makeSlider(cohort, "Slider", 0, 1, 0, Layout::at({0, 390}, {600, 30}));
    menu.Slider = gauge.getComponent<Slider>()->ref<Slider>();
    menu.Fill = Ref<GameObject>(gauge.findChild("Fill") ? gauge.findChild("Fill")->ref()
                                                        : Ref<GameObject>{});
    return cohort;
}

struct TabSpec {
    const char* tab;
    const char* page;
};
constexpr std::array<TabSpec, 5> kTabs{{{"ShopTab", "ShopPanel"},
                                        {"ItemsTab", "AllItemsPanel"},
                                        {"MainTab", "MainMenuPanel"},
                                        {"Tournament", "DivisionsPanel"},
                                        {"BattlePassTab", "BattlePassPanel"}}};
constexpr float kTabGap = 5; // four narrow tabs and the wide current one fill the width
constexpr std::array<const char*, 5> kTabIcons{"tab_shop", "tab_items", "tab_main",
                                               "tab_tournament", "tab_battlepass"};

void makeBottomPanel(GameObject& parent, GameObject& pages, MenuManager& menu) {
    GameObject& bottom = ui::makePanel(parent, "BottomPanel",
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                        .position = {0, -200}, .size = {0, 200}},
                                       kCard.withAlpha(0.96f));
    BottomPanelController& controller = bottom.addComponent<BottomPanelController>();
    // The current tab is twice as wide as the others; the row re-flows when it changes.
    bottom.addComponent<HorizontalLayout>().spacing = kTabGap;
    for (const TabSpec& tabSpec : kTabs) {
        const bool main = std::string(tabSpec.tab) == "MainTab";
        GameObject& tab = ui::makeButton(bottom, tabSpec.tab, "",
                                         {.layout = Layout::at({0, 0}, {main ? 352.0f : 176.0f, 176}),
                                          .color = Color::clear()});
        GameObject& selected = ui::makeImage(tab, "Selected", "button_orange", Layout::fill());
        GameObject& normal = ui::makeImage(tab, "Normal", "button_dark", Layout::fill());
        // The label made with the button goes after the two states, so states stay children 0/1.
        if (GameObject* label = tab.findChild("Text")) {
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
                BottomPanelController* c = BottomPanelController::instance;
                GameObject* t = tabRef.get();
                GameObject* p = pageRef.get();
                if (!c || !t || !p) return;
                c->ChangePanel(*p);
                c->ChangeTab(*t);
            });
        if (std::string(tabSpec.tab) == "ShopTab") menu.ShopTab = tab.ref();
    }
    controller.CurrentPanel = pages.findChild("MainMenuPanel")->ref();
    controller.SettingsPanel = pages.findChild("SettingsPanel")->ref();
    GameObject& tournamentBg = ui::makePanel(pages, "TournamentBackground", Layout::fill(), kCard);
    tournamentBg.setAsFirstSibling(); // behind the divisions page, not over it
    tournamentBg.setActive(false);
    controller.tournamentBackground = tournamentBg.ref();
    bottom.getComponent<HorizontalLayout>()->arrange();
    menu.BottomPanel = bottom.ref();
}

} // namespace

GameObject& makeRoomCard(GameObject& carousel, int sceneId) {
    GameObject& card = ui::makeCarouselPage(carousel, "Room" + std::to_string(sceneId), kCardWidth);
    RoomItemController& controller = card.addComponent<RoomItemController>();
    controller.SceneID = sceneId;
    const Layout plate = Layout::at({0, 0}, {kCardWidth - 40, 1220});
    controller.bgUnlocked = ui::makeImage(card, "BgUnlocked", "card", plate).ref();
    controller.bgLocked =
        ui::makeImage(card, "BgLocked", "card", plate, Color{0.55f, 0.58f, 0.66f, 1}).ref();
    ui::makeText(card, "League", "", 60, {.layout = Layout::at({0, 555}, {800, 80}), .bold = true});
    const auto& rooms = ContentLoader::content().rooms;
    const std::string court =
        sceneId >= 0 && std::size_t(sceneId) < rooms.size() ? rooms[std::size_t(sceneId)].SceneImage : "";
    ui::makeImage(card, "CourtPicture", court, Layout::at({0, 285}, {780, 437}));
    ui::makeImage(card, "Icon", "", Layout::at({0, 80}, {600, 140}));
    GameObject& prize = ui::makeElement(card, "CashPrize", Layout::at({0, -70}, {800, 100}));
    ui::makeText(prize, "CashPrizeText", "", 72, {.color = kAccent, .bold = true});
    ui::makeImage(prize, "CoinIcon", "coin", Layout::at({-150, 0}, {84, 84}));
    ui::makeText(prize, "PrizeLabel", "PRIZE", 36, {.layout = Layout::at({0, 70}, {400, 50})});
    GameObject& trophy = ui::makeElement(card, "Trophy", Layout::at({0, -220}, {800, 160}));
    ui::makeText(trophy, "WinTrohpy", "", 44, {.layout = Layout::at({-300, 40}, {200, 60}),
                                               .color = Color::green(), .bold = true});
    ui::makeText(trophy, "LossTrohpy", "", 44, {.layout = Layout::at({300, 40}, {200, 60}),
                                                .color = Color::red(), .bold = true});
    ui::makeImage(trophy, "TrophyIcon", "trophy", Layout::at({0, 40}, {70, 70}));
    ui::makeImage(trophy, "SliderBg", "", Layout::at({0, -30}, {620, 50}), Color::black().withAlpha(0.5f));
    GameObject& bar = ui::makeSlider(trophy, "Slider", 0, 1, 0, Layout::at({0, -30}, {600, 40}));
    bar.getComponent<Slider>()->interactable = false;
    ui::makeText(bar, "TrophySliderText", "", 34, {.bold = true});
    GameObject& fees = ui::makeButton(card, "Fees", "", orangeButton(Layout::at({0, -420}, {520, 160})));
    ui::makeText(fees, "FeeText", "", 64, {.layout = Layout::at({40, 0}, {300, 120}), .bold = true});
    ui::makeImage(fees, "CoinIcon", "coin", Layout::at({-110, 0}, {84, 84}));
    GameObject& lock = ui::makeElement(card, "Lock", Layout::at({0, -420}, {520, 160}));
    ui::makeImage(lock, "Plate", "button_dark", Layout::fill());
    GameObject& toUnlock = ui::makeElement(lock, "ToUnlock", Layout::fill());
    ui::makeText(toUnlock, "TrophyToOpen", "", 52, {.layout = Layout::at({50, 0}, {380, 120}), .bold = true});
    ui::makeImage(lock, "LockIcon", "lock", Layout::at({-180, 0}, {96, 96}));
    GameObject& adPanel = ui::makeButton(card, "LeagueForAdPanel", "UNLOCK FOR VIDEO",
                                         darkButton(Layout::at({0, -550}, {600, 100})));
    adPanel.setActive(false);
    GameObject& fiery = ui::makeElement(card, "StartWithFiery", Layout::at({0, -550}, {600, 100}));
    ui::makeButton(fiery, "NormalState", "START ON FIRE", darkButton(Layout::fill()));
    ui::makePanel(fiery, "PressedState", Layout::fill(), kAccent).setActive(false);
    fiery.setActive(false);
    return card;
}

void buildMenuScene() {
    GameObject& canvas = ui::makeCanvas("Canvas");
    GameObject& safe = ui::makeSafeArea(canvas);
    GameObject& holder = GameObject::create("MenuManager");
    MenuManager& menu = holder.addComponent<MenuManager>();
    menu.MainCanvas = canvas.ref();

    GameObject& pages = ui::makeElement(safe, "Pages", Layout::fill());
    GameObject& main = page(pages, "MainMenuPanel", "SWISH", true);
    main.getComponent<RectTransform>()->setAnchoredPosition({-1080, 0});
    menu.MainMenu = main.ref();
    makeMenuCohort(main, menu);
    makeRoomSelector(main, menu);
    menu.MenuCohort = main.findChild("MenuCohort")->ref();
    GameObject& shop = makeShopPage(pages);
    menu.ShopPanel = shop.ref();
    // Pages whose contents arrive with their own features.
    menu.ItemsPanel = page(pages, "AllItemsPanel", "ITEMS", false).ref();
    comingSoon(*menu.ItemsPanel.get());
    comingSoon(page(pages, "SettingsPanel", "SETTINGS", false));
    comingSoon(page(pages, "DivisionsPanel", "DIVISIONS", false));
    comingSoon(page(pages, "BattlePassPanel", "BATTLE PASS", false));
    comingSoon(page(pages, "ChestsPanel", "CHESTS", false));

    makeTopPanel(safe, menu);
    menu.RoomSelector->getComponent<RoomsManager>()->menuTopBar = menu.TopPanel;
    makeBottomPanel(safe, pages, menu);
    // The shop button of the top bar sits two levels below the row that holds the badge.
    GameObject& shopRow = ui::makeElement(*menu.TopPanel.get(), "ShopRow", Layout::at({460, -70}, {120, 120}));
    GameObject& shopHolder = ui::makeElement(shopRow, "ShopHolder", Layout::fill());
    menu.ShopButton = ui::makeButton(shopHolder, "ShopButton", "+", orangeButton(Layout::fill(), 72)).ref();
    ui::makeImage(shopRow, "NewGift", "", Layout::at({40, 40}, {40, 40}), Color::red()).setActive(false);

    GameObject& dialogs = ui::makeElement(safe, "Dialogs", Layout::fill());
    GameObject& dialogBg = ui::makePanel(dialogs, "DialogBG", Layout::fill(), Color{0, 0, 0, 0.6f});
    dialogBg.setActive(false);
    menu.DialogBG = dialogBg.ref();
    GameObject& collect = makeDialog(dialogs, "CollectDialog");
    ui::makeImage(collect, "Rays", "", Layout::at({0, 0}, {800, 800}), kAccent.withAlpha(0.3f));
    ui::makeButton(collect, "CollectButton", "", {.layout = Layout::at({0, -300}, {500, 150})});
    ui::makePanel(collect, "CashEffect", Layout::fill(), Color::clear()).setActive(false);
    menu.CollectDialog = collect.ref();
    GameObject& info = makeDialog(dialogs, "FBInfoDialog");
    ui::makeButton(info, "LaterButton", "LATER", {.layout = Layout::at({-200, -300}, {300, 120})});
    ui::makeButton(info, "FBConnect", "CONNECT", {.layout = Layout::at({200, -300}, {300, 120})});
    menu.FBInfoDialog = info.ref();
    menu.ProfileDialog = makeDialog(dialogs, "ProfileDialog").ref();
    menu.DailyCashDialog = makeDialog(dialogs, "DailyCashDialog").ref();
    GameObject& premium = ui::makeButton(main, "GetPremiumButton", "PREMIUM",
                                         {.layout = Layout::at({-380, 380}, {200, 100})});
    menu.GetPremiumButton = premium.ref();
    GameObject& lockedChest = ui::makePanel(main, "LockedChest", Layout::at({380, -900}, {160, 160}), Color::gray());
    menu.LockedChest = lockedChest.ref();
}

} // namespace swish

#include "scenes/menu_scene.hpp"

#include "menu/bottom_panel_controller.hpp"
#include "menu/menu_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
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
    GameObject& p = ui::makePanel(parent, name, Layout::fill(), kBackground);
    ui::makeText(p, "Title", title, 72, {.layout = Layout::at({0, 700}, {900, 120})});
    p.setActive(active);
    return p;
}

// The shop's sections; their contents come with the shop itself.
GameObject& makeShopPage(GameObject& parent) {
    GameObject& shop = page(parent, "ShopPanel", "SHOP", false);
    GameObject& scroll = ui::makeScrollView(shop, "Scroll View", Layout::fill(), false, true);
    GameObject* content = scroll.findChild("Viewport/Content");
    float y = -100;
    for (const char* section : {"Bags", "Coins", "Gems"}) {
        GameObject& header = ui::makeText(*content, std::string(section) + "Header", section, 64,
                                          {.layout = {.anchorMin = {0.5f, 1},
                                                      .anchorMax = {0.5f, 1},
                                                      .position = {0, y},
                                                      .size = {900, 120}}});
        (void)header;
        y -= 900;
    }
    if (auto* rt = content->getComponent<RectTransform>()) rt->sizeDelta.y = -y;
    return shop;
}

GameObject& makeDialog(GameObject& parent, const char* name) {
    GameObject& dialog = ui::makePanel(parent, name, Layout::at({0, 0}, {900, 900}), kCard);
    dialog.setActive(false);
    return dialog;
}

void makeTopPanel(GameObject& parent, MenuManager& menu) {
    GameObject& top = ui::makeElement(parent, "TopPanel",
                                      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                       .size = {0, 140}});
    auto label = [&](const char* name, float x) {
        return ui::makeText(top, name, "", 48, {.layout = Layout::at({x, -70}, {300, 100})})
            .getComponent<Text>();
    };
    menu.CashText = label("CashText", -330)->ref<Text>();
    menu.CoinsText = label("CoinsText", 0)->ref<Text>();
    menu.TrophyText = label("TrophyText", 330)->ref<Text>();
    menu.TopPanel = top.ref();
}

void makeRoomSelector(GameObject& parent, MenuManager& menu) {
    GameObject& selector = ui::makePanel(parent, "RoomSelector", Layout::fill(), kBackground);
    RoomsManager& rooms = selector.addComponent<RoomsManager>();
    auto header = [&](const char* name, float x) {
        return ui::makeText(selector, name, "", 44, {.layout = Layout::at({x, 760}, {280, 90})})
            .getComponent<Text>()
            ->ref<Text>();
    };
    rooms.TrophyText1 = header("TrophyText1", -330);
    rooms.PointsText1 = header("PointsText1", 0);
    rooms.CashText1 = header("CashText1", 330);
    rooms.Back = ui::makeButton(selector, "Back", "BACK",
                                {.layout = Layout::at({-340, 620}, {300, 110})})
                     .ref();
    rooms.FreeCash = ui::makeButton(selector, "FreeCash", "FREE $",
                                    {.layout = Layout::at({0, 620}, {300, 110})})
                         .ref();
    rooms.Balls = ui::makeButton(selector, "Balls", "BALLS",
                                 {.layout = Layout::at({340, 620}, {300, 110})})
                      .ref();
    GameObject& carousel = ui::makeCarousel(selector, "Rooms", Layout::at({0, -60}, {kCardWidth, 1200}));
    for (int i = 0; i < RoomsManager::kRoomCount; ++i) makeRoomCard(carousel, i);
    rooms.carousel = carousel.getComponent<SnapCarousel>()->ref<SnapCarousel>();
    GameObject& mask = ui::makePanel(selector, "Mask", Layout::fill(), Color{0, 0, 0, 0.5f});
    mask.setActive(false);
    rooms.Mask = mask.ref();
    GameObject& subscribe = makeDialog(selector, "SubscribePanel");
    for (const char* close : {"CloseButton", "CloseButton2"})
        ui::makeButton(subscribe, close, "X", {.layout = Layout::at({380, 380}, {100, 100}),
                                               .onClick = [ref = subscribe.ref()] {
                                                   if (auto* p = ref.get()) p->setActive(false);
                                               }});
    rooms.subscribePanel = subscribe.ref();
    GameObject& offer = makeDialog(selector, "OfferDialog");
    ui::makeButton(offer, "CloseButton", "X", {.layout = Layout::at({380, 380}, {100, 100})});
    rooms.offerDialog = offer.ref();
    rooms.freeCashDialog = makeDialog(selector, "FreeCashDialog").ref();
    rooms.RoomSelector = selector.ref();
    selector.setActive(false);
    menu.RoomSelector = selector.ref();
}

GameObject& makeMenuCohort(GameObject& main, MenuManager& menu) {
    GameObject& cohort = ui::makeElement(main, "MenuCohort", Layout::fill());
    auto button = [&](const char* name, const char* label, float y) -> GameObject& {
        return ui::makeButton(cohort, name, label,
                              {.layout = Layout::at({0, y}, {640, 170}), .color = kAccent});
    };
    menu.CareerButton = button("CareerButton", "CAREER", -200).ref();
    menu.OneToOneButton = button("OneToOneButton", "ONE TO ONE", -400).ref();
    GameObject& practice = button("PracticeButton", "PRACTICE", -600);
    practice.getComponent<Button>()->onClick.addListener([] {
        if (MenuManager* m = MenuManager::instance) m->StartPractice();
    });
    menu.LeaderBoardButton = button("LeaderBoardButton", "LEADERS", -800).ref();
    GameObject& balls = ui::makeElement(cohort, "ChangeBallPanel", Layout::at({0, 200}, {900, 300}));
    ui::makeButton(balls, "Previous", "<", {.layout = Layout::at({-350, 0}, {160, 160})});
    ui::makeButton(balls, "Next", ">", {.layout = Layout::at({350, 0}, {160, 160})});
    menu.GuiBall = ui::makeImage(balls, "GuiBall", "ball", Layout::at({0, 0}, {260, 260}))
                       .getComponent<Image>()
                       ->ref<Image>();
    menu.ChangeBallPanel = balls.ref();
    GameObject& connect = ui::makeButton(cohort, "FBConnect", "CONNECT",
                                         {.layout = Layout::at({-300, 520}, {360, 120})});
    menu.FBConnect = connect.ref();
    GameObject& noAvatar = ui::makeElement(cohort, "FBNoAvatar", Layout::at({300, 520}, {140, 140}));
    ui::makeImage(noAvatar, "Picture", "", Layout::fill());
    menu.FBNoAvatar = noAvatar.ref();
    menu.ProfileButton = ui::makeButton(cohort, "ProfileButton", "PROFILE",
                                        {.layout = Layout::at({0, 520}, {200, 120})})
                             .ref();
    GameObject& badge = ui::makeImage(cohort, "AviableBallsIndicator", "", Layout::at({400, 380}, {80, 80}),
                                      Color::red());
    ui::makeImage(badge, "Green", "", Layout::fill(), Color::green());
    ui::makeText(badge, "Text", "", 40);
    badge.setActive(false);
    menu.AviableBallsIndicator = badge.ref();
    GameObject& gauge = ui::makeSlider(cohort, "Slider", 0, 1, 0, Layout::at({0, 380}, {600, 40}));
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

void makeBottomPanel(GameObject& parent, GameObject& pages, MenuManager& menu) {
    GameObject& bottom = ui::makePanel(parent, "BottomPanel",
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                        .position = {0, -200}, .size = {0, 200}},
                                       kCard);
    BottomPanelController& controller = bottom.addComponent<BottomPanelController>();
    float x = -432;
    for (const TabSpec& spec : kTabs) {
        const bool main = std::string(spec.tab) == "MainTab";
        GameObject& tab = ui::makeButton(bottom, spec.tab, "",
                                         {.layout = Layout::at({x, 100}, {main ? 288.0f : 144.0f, 180})});
        GameObject& selected = ui::makeImage(tab, "Selected", "", Layout::fill(), kAccent);
        GameObject& normal = ui::makeImage(tab, "Normal", "", Layout::fill(), Color::gray());
        // The label made with the button goes after the two states, so states stay children 0/1.
        if (GameObject* label = tab.findChild("Text")) {
            label->setParent(nullptr);
            label->setParent(&tab);
        }
        selected.setActive(main);
        normal.setActive(!main);
        if (main) controller.CurrentTab = tab.ref();
        tab.getComponent<Button>()->onClick.addListener(
            [tabRef = tab.ref(), pageRef = pages.findChild(spec.page)->ref()] {
                BottomPanelController* c = BottomPanelController::instance;
                GameObject* t = tabRef.get();
                GameObject* p = pageRef.get();
                if (!c || !t || !p) return;
                c->ChangePanel(*p);
                c->ChangeTab(*t);
            });
        if (std::string(spec.tab) == "ShopTab") menu.ShopTab = tab.ref();
        x += main ? 216 : 144;
        if (main) x += 72;
    }
    controller.CurrentPanel = pages.findChild("MainMenuPanel")->ref();
    controller.SettingsPanel = pages.findChild("SettingsPanel")->ref();
    GameObject& tournamentBg = ui::makePanel(pages, "TournamentBackground", Layout::fill(), kCard);
    tournamentBg.setActive(false);
    controller.tournamentBackground = tournamentBg.ref();
    menu.BottomPanel = bottom.ref();
}

} // namespace

GameObject& makeRoomCard(GameObject& carousel, int sceneId) {
    GameObject& card = ui::makeCarouselPage(carousel, "Room" + std::to_string(sceneId), kCardWidth);
    RoomItemController& controller = card.addComponent<RoomItemController>();
    controller.SceneID = sceneId;
    controller.bgUnlocked = ui::makePanel(card, "BgUnlocked", Layout::fill(), kCard).ref();
    controller.bgLocked = ui::makePanel(card, "BgLocked", Layout::fill(), Color::gray()).ref();
    ui::makeText(card, "League", "", 64, {.layout = Layout::at({0, 500}, {800, 100})});
    ui::makeImage(card, "Icon", "", Layout::at({0, 260}, {600, 300}));
    GameObject& prize = ui::makeElement(card, "CashPrize", Layout::at({0, 40}, {800, 100}));
    ui::makeText(prize, "CashPrizeText", "", 60, {.color = kAccent});
    GameObject& trophy = ui::makeElement(card, "Trophy", Layout::at({0, -120}, {800, 160}));
    ui::makeText(trophy, "WinTrohpy", "", 44, {.layout = Layout::at({-300, 50}, {200, 60}),
                                               .color = Color::green()});
    ui::makeText(trophy, "LossTrohpy", "", 44, {.layout = Layout::at({300, 50}, {200, 60}),
                                                .color = Color::red()});
    ui::makeImage(trophy, "SliderBg", "", Layout::at({0, -30}, {620, 50}), Color::white());
    GameObject& bar = ui::makeSlider(trophy, "Slider", 0, 1, 0, Layout::at({0, -30}, {600, 40}));
    bar.getComponent<Slider>()->interactable = false;
    ui::makeText(bar, "TrophySliderText", "", 36, {.color = Color::black()});
    GameObject& fees = ui::makeButton(card, "Fees", "", {.layout = Layout::at({0, -380}, {500, 150}),
                                                         .color = kAccent});
    ui::makeText(fees, "FeeText", "", 56);
    GameObject& lock = ui::makeElement(card, "Lock", Layout::at({0, -380}, {500, 150}));
    GameObject& toUnlock = ui::makeElement(lock, "ToUnlock", Layout::fill());
    ui::makeText(toUnlock, "TrophyToOpen", "", 56);
    GameObject& adPanel = ui::makeButton(card, "LeagueForAdPanel", "UNLOCK FOR VIDEO",
                                         {.layout = Layout::at({0, -540}, {600, 110})});
    adPanel.setActive(false);
    GameObject& fiery = ui::makeElement(card, "StartWithFiery", Layout::at({0, -540}, {600, 110}));
    ui::makeButton(fiery, "NormalState", "START ON FIRE", {.layout = Layout::fill()});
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
    page(pages, "SettingsPanel", "SETTINGS", false);
    page(pages, "DivisionsPanel", "DIVISIONS", false);
    page(pages, "BattlePassPanel", "BATTLE PASS", false);
    page(pages, "ChestsPanel", "CHESTS", false);

    makeTopPanel(safe, menu);
    makeBottomPanel(safe, pages, menu);
    // The shop button of the top bar sits two levels below the row that holds the badge.
    GameObject& shopRow = ui::makeElement(*menu.TopPanel.get(), "ShopRow", Layout::at({460, -70}, {120, 120}));
    GameObject& shopHolder = ui::makeElement(shopRow, "ShopHolder", Layout::fill());
    menu.ShopButton = ui::makeButton(shopHolder, "ShopButton", "+", {.layout = Layout::fill()}).ref();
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

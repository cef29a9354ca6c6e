// Builders and binders agree on the names of each screen's elements: the screen as the game
// builds it binds without a word, and an element that is missing is named once by its binder.
#include "career_fixture.hpp"

#include "rooms/game_over_names.hpp"
#include "match/hud_names.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/message_popup.hpp"
#include "platform/core/log.hpp"
#include "rooms/opponents_names.hpp"
#include "rooms/room_selector_names.hpp"

#include <string>
#include <vector>

namespace swish::test {
namespace {

std::string joined(const std::vector<const char*>& names) {
    std::string path;
    for (const char* name : names)
        path += (path.empty() ? "" : "/") + std::string(name);
    return path;
}

class ScreenNamesTest : public CareerFixture {
protected:
    void SetUp() override {
        Log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        CareerFixture::SetUp();
    }
    void TearDown() override {
        CareerFixture::TearDown();
        Log::setSink({});
    }
    // The warnings that name `who` and `where`, in order.
    std::vector<std::string> warningsOf(const std::string& who, const std::string& where) const {
        std::vector<std::string> out;
        for (const std::string& w : warnings)
            if (w.rfind(who + ":", 0) == 0 && w.find(where) != std::string::npos) out.push_back(w);
        return out;
    }
    // Renames the element at `path` so that nothing finds it by its name any more.
    void takeAway(const std::string& path) {
        GameObject* element = at(path);
        ASSERT_NE(element, nullptr) << path;
        element->setName("Elsewhere");
    }
    // `who` said nothing when `named` is empty, else exactly one warning that holds `named`.
    void expectSaid(const std::string& who, const std::string& named) const {
        const auto said = warningsOf(who, "");
        if (named.empty()) {
            EXPECT_EQ(said, std::vector<std::string>{});
            return;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(named), std::string::npos) << said[0];
    }
    // An element of the loaded screen by its path from a uniquely named object.
    GameObject* at(const std::string& path) {
        const auto slash = path.find('/');
        GameObject* first = find(path.substr(0, slash));
        return first && slash != std::string::npos ? first->findChild(path.substr(slash + 1))
                                                   : first;
    }
    std::vector<std::string> warnings;
};

// Every element a room card's controller binds to, by the names both sides share.
const std::vector<std::vector<const char*>> kRoomCardElements{
    {room_card::league},
    {room_card::icon},
    {room_card::cashPrize, room_card::cashPrizeText},
    {room_card::fees},
    {room_card::fees, room_card::feeText},
    {room_card::trophy, room_card::winTrophy},
    {room_card::trophy, room_card::lossTrophy},
    {room_card::trophy, room_card::trophySliderBg},
    {room_card::trophy, room_card::trophySlider, room_card::trophySliderText},
    {room_card::lock, room_card::toUnlock, room_card::trophyToOpen},
    {room_card::leagueForAdPanel},
    {room_card::startWithFiery, room_card::normalState},
    {room_card::startWithFiery, room_card::pressedState},
};

TEST_F(ScreenNamesTest, RoomCardsBindToEveryElementTheMenuBuilds) {
    openRooms();
    step(2);
    for (int room = 0; room < RoomsManager::kRoomCount; ++room)
        for (const auto& names : kRoomCardElements) {
            SCOPED_TRACE("Room" + std::to_string(room) + "/" + joined(names));
            EXPECT_NE(card(room).findChild(joined(names)), nullptr);
        }
    EXPECT_EQ(warningsOf("RoomItemController", ""), std::vector<std::string>{});
}

// An element the card cannot find is said once, by its full path; what lies under a missing
// group is not said again.
TEST_F(ScreenNamesTest, RoomCardNamesAMissingElementOnceByItsPath) {
    const std::vector<std::string> rows{"Trophy/WinTrohpy",           "Fees",
                                        "Lock/ToUnlock/TrophyToOpen", "Lock",
                                        "StartWithFiery/NormalState", "CashPrize/CashPrizeText"};
    for (const std::string& path : rows) {
        SCOPED_TRACE(path);
        engine_->loadSceneNow("MenuScene");
        step(30);
        GameObject* element = card(3).findChild(path);
        ASSERT_NE(element, nullptr);
        element->setName("Elsewhere");
        warnings.clear();
        openRooms();
        step(2);
        const auto said = warningsOf("RoomItemController", "/Room3/");
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("/Room3/" + path + "\""), std::string::npos) << said[0];
        EXPECT_EQ(warningsOf("RoomItemController", "/Room4/"), std::vector<std::string>{});
    }
}

// What the menu's controllers do with the elements they look up after the menu has come in.
enum class MenuUse { Enter, Collect, ShopAtGems, GiftBadge, SubscribePanel };

void use(MenuUse what) {
    MenuManager& menu = *MenuManager::instance();
    switch (what) {
    case MenuUse::Enter:
        break;
    case MenuUse::Collect:
        menu.Collect(10);
        break;
    case MenuUse::ShopAtGems:
        menu.OpenShop(menu_screen::gemsSection);
        break;
    case MenuUse::GiftBadge:
        menu.newGiftBadge();
        break;
    case MenuUse::SubscribePanel:
        menu.SetActiveSubscribePanel(false);
        break;
    }
}

TEST_F(ScreenNamesTest, MenuControllersFindEveryElementTheMenuBuilds) {
    for (MenuUse what :
         {MenuUse::Collect, MenuUse::ShopAtGems, MenuUse::GiftBadge, MenuUse::SubscribePanel})
        use(what);
    for (const char* section :
         {menu_screen::bagsSection, menu_screen::coinsSection, menu_screen::gemsSection})
        MenuManager::instance()->OpenShop(section);
    for (const char* tab : {menu_screen::shopTab, menu_screen::itemsTab, menu_screen::tournamentTab,
                            menu_screen::battlePassTab, menu_screen::mainTab})
        ASSERT_TRUE(press(find(tab))) << tab;
    step(2);
    EXPECT_EQ(warningsOf("MenuManager", ""), std::vector<std::string>{});
    EXPECT_EQ(warningsOf("BottomPanelController", ""), std::vector<std::string>{});
}

// Each element taken away before the menu comes in is named once, by its path, when it is used.
TEST_F(ScreenNamesTest, MenuNamesAMissingElementOnceByItsPath) {
    struct Row {
        std::string path;
        MenuUse use;
        std::string said = ""; // what the warning says of it, when not "/path"
    };
    const std::vector<Row> rows{
        {"ChangeBallPanel/Next", MenuUse::Enter},
        {"ChangeBallPanel/Previous", MenuUse::Enter},
        {"FBInfoDialog/LaterButton", MenuUse::Enter},
        {"AviableBallsIndicator/Text", MenuUse::Enter},
        {"CollectDialog/CollectButton", MenuUse::Collect},
        {"CollectDialog/CollectButton/Text", MenuUse::Collect},
        {"CollectDialog/Rays", MenuUse::Collect},
        {"ShopPanel/Scroll View/Viewport/Content/GemsHeader", MenuUse::ShopAtGems},
        {"ShopRow/NewGift", MenuUse::GiftBadge},
        {"RoomSelector/SubscribePanel", MenuUse::SubscribePanel,
         "\"SubscribePanel\" in the loaded scenes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        engine_->loadSceneNow("MenuScene");
        takeAway(row.path);
        warnings.clear();
        step(30);
        use(row.use);
        expectSaid("MenuManager", row.said.empty() ? "/" + row.path + "\"" : row.said);
    }
}

// The result screen of a career match in room 1 (where the prize may be doubled), built but not
// started, so its elements can be taken away before the controller uses them.
void loadResult(GameData& data, bool win) {
    data.UserData.Tutorial = 1;
    data.SelectedScene = 1;
    data.GameMode = GameData::GameModes::Career;
    data.PlayerScore = win ? 3 : 1;
    data.RivalScore = win ? 1 : 3;
    Engine::get().loadSceneNow("GameOverScene");
}

TEST_F(ScreenNamesTest, ResultControllerFindsEveryElementTheResultScreenBuilds) {
    const std::vector<std::vector<const char*>> elements{
        {"ballInfo", game_over::ballImage},        {"ballInfo", game_over::ballText},
        {"ballInfo2", game_over::ballImage},       {"ballInfo2", game_over::ballText},
        {"ballRecommended", game_over::ballImage}, {"UserPhoto", game_over::shine},
        {"Awards", game_over::moneyParticle},      {"PrizePanel", game_over::prizeCaption},
    };
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        loadResult(data(), win);
        for (const auto& names : elements)
            EXPECT_NE(at(joined(names)), nullptr) << joined(names);
        runSeconds(6);
        EXPECT_EQ(warningsOf("GameOverController", ""), std::vector<std::string>{});
    }
}

// Each element taken away before the result is shown is named once, by its path.
TEST_F(ScreenNamesTest, ResultControllerNamesAMissingElementOnceByItsPath) {
    struct Row {
        std::string path;
        bool win;
    };
    const std::vector<Row> rows{
        {"ballInfo/BallText", true},          {"ballInfo2/BallImage", true},
        {"ballRecommended/BallImage", false}, {"UserPhoto/Shine", false},
        {"Awards/MoneyParticle", true},       {"PrizePanel/Text", true},
        {"x2DollarButton/Text", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        loadResult(data(), row.win);
        takeAway(row.path);
        warnings.clear();
        runSeconds(6);
        expectSaid("GameOverController", "/" + row.path + "\"");
    }
}

// The opponent search binds its strip of faces when it starts; each row takes one element away
// (none for the first) and says what the search names.
TEST_F(ScreenNamesTest, OpponentSearchNamesAMissingElementOnceByItsPath) {
    using namespace opponents_screen;
    struct Row {
        std::string path; // empty: the screen as built
        std::string said; // empty: nothing
    };
    const std::vector<Row> rows{
        {"", ""},
        {joined({"Mask", searchStrip}), "/Mask/Image\""},
        {joined({"Mask", searchStrip, "Face0"}), "/Mask/Image/Face0\""},
        {joined({"Mask", searchStrip, "Face9"}), "/Mask/Image/Face9\""},
    };
    ASSERT_FALSE(data().listPlayerFake.empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        engine_->loadSceneNow("OpponentsScene");
        const std::string strip = joined({"Mask", searchStrip});
        for (int face = 0; face < OpponentManager::kSearchStripFaces; ++face)
            EXPECT_NE(at(strip + "/" + facePrefix + std::to_string(face)), nullptr) << face;
        if (!row.path.empty()) takeAway(row.path);
        warnings.clear();
        step(2);
        expectSaid("OpponentManager", row.said);
    }
}

// The match binds its screen when it starts; each row takes one element away (none for the
// first) and says what the match names.
TEST_F(ScreenNamesTest, MatchScreenNamesAMissingElementOnceByItsPath) {
    struct Row {
        std::string path; // empty: the screen as built
        std::string said; // empty: nothing
    };
    const std::string marker = std::string(hud::silverMarkerPrefix) + "1";
    const std::vector<Row> rows{
        {"", ""},
        {hud::rivalName, "missing \"RivalName\" anywhere below \"Canvas\""},
        {hud::timerText, "missing \"TimerText\" anywhere below \"Canvas\""},
        {marker, "missing \"" + marker + "\" anywhere below \"Canvas\""},
        {hud::pauseDialog, "missing \"PauseDialog\" anywhere below \"Canvas/PauseDialogPanel\""},
        {joined({hud::pauseDialog, hud::continueButton}), "/PauseDialog/Body/ContinueBtn\""},
    };
    data().UserData.Tutorial = 1;
    data().GameMode = GameData::GameModes::Career;
    data().SelectedScene = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        engine_->loadSceneNow(data().ScenesList.at(1).SceneName);
        if (!row.path.empty()) takeAway(row.path);
        warnings.clear();
        step(2);
        expectSaid("MatchHud", row.said);
    }
}

// The message popup fills its title and words by name each time it shows.
TEST_F(ScreenNamesTest, MessagePopupNamesAMissingElementOnceByItsPath) {
    const std::vector<std::string> rows{"", "Body/Title", "Body/Message", "Body"};
    for (const std::string& path : rows) {
        SCOPED_TRACE(path);
        engine_->loadSceneNow("MenuScene");
        step(30);
        ASSERT_NE(showMessage("FIRST", "made"), nullptr);
        if (!path.empty()) at("MessagePopup/" + path)->setName("Elsewhere");
        warnings.clear();
        ASSERT_NE(showMessage("SECOND", "filled"), nullptr);
        const auto said = warningsOf("MessagePopup", "");
        if (path.empty()) {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_EQ(at("MessagePopup/Body/Message")->getComponent<Text>()->text, "filled");
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("/MessagePopup/" + path + "\""), std::string::npos) << said[0];
    }
}

} // namespace
} // namespace swish::test

// The opponent search says that it is searching until a rival is found.
#include "game_process.hpp"

#include <gtest/gtest.h>

using namespace swish::scenario;
using nlohmann::json;

namespace {

std::string step(double s) {
    return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}";
}

TEST(SearchText, TheRivalsNameReadsSearchingUntilARivalIsFound) {
    const auto dir = freshDataDir("search_text");
    LiveGame game(dir);
    const std::string menu = "Canvas/SafeArea_/Pages/MainMenuPanel/";
    for (
        const std::string& c :
        {std::string(R"({"cmd":"step","frames":2})"),
         std::string(
             R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})"),
         std::string(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})"),
         std::string(R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})"),
         std::string(R"({"cmd":"load","scene":"PreloaderScene"})"), step(2),
         tapCommand(menu + "MenuCohort/CareerButton"), step(1),
         tapCommand(menu + "RoomSelector/Rooms/Viewport/Content/Room0/Fees"), step(0.2)})
        ASSERT_TRUE(game.send(c).value("ok", false)) << c;
    // Every quarter second of the search: the name reads SEARCHING until the rival is drawn,
    // then the rival's name, until the court loads.
    std::vector<std::string> names;
    for (int i = 0; i < 40 && game.send(R"({"cmd":"scene"})").value("name", "") == "OpponentsScene";
         ++i) {
        names.push_back(game.send(R"({"cmd":"find","path":"Canvas/RivalName"})").value("text", ""));
        game.send(step(0.25));
    }
    ASSERT_GE(names.size(), 8u) << "the search and its reveal take at least three seconds";
    EXPECT_EQ(names.front(), "SEARCHING\u2026");
    const std::string found = names.back();
    EXPECT_FALSE(found.empty());
    EXPECT_NE(found, "SEARCHING\u2026");
    EXPECT_EQ(game.quit(), 0);
}

} // namespace

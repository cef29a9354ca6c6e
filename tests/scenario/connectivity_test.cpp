#include "game_process.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace swish::scenario;
using nlohmann::json;

namespace {

// A loopback address the scenario makes answer or fall silent between commands.
class Listener {
public:
    ~Listener() { stop(); }
    int port() const { return port_; }
    void start() {
        // Close-on-exec: the game started next must not hold the listener open.
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        // Lets start() bind the same port again at once, although connections from before stop()
        // may still linger in TIME_WAIT.
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // Nothing here accepts: the kernel completes the handshake for queued connections, which
        // is enough for a connect to succeed.
        ASSERT_EQ(listen(fd_, 64), 0);
        socklen_t length = sizeof(address);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    void stop() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    // 0 lets the system pick a free port on the first start(). The number survives stop(), so the
    // next start() answers at the address the game was given.
    int port_ = 0;
};

// Points all three probes of the game in `dir` at the loopback address.
void probeOnly(const std::filesystem::path& dir, const Listener& address) {
    const std::string target = "127.0.0.1:" + std::to_string(address.port());
    std::ofstream(dir / "settings.json") << json{{"online.probe1", target},
                                                 {"online.probe2", target},
                                                 {"online.probe3", target}}
                                                .dump();
}

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
const std::string kScene = R"({"cmd":"scene"})";
const std::string kPopup = R"({"cmd":"find","path":"OfflinePopup"})";

TEST(Connectivity, AnOnlinePlayerGoesOfflineWhenTheAddressFallsSilentAndPlaysOnWhenItAnswers) {
    const auto dir = freshDataDir("online");
    Session first = play(dir, {step(1),
                               R"({"cmd":"prefs.set","key":"USER_GROUP_ONLINE","type":"int","value":1})",
                               R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
                               R"({"cmd":"quit"})"});
    ASSERT_EQ(first.exitCode, 0) << first.log;

    Listener address;
    address.start();
    probeOnly(dir, address);

    LiveGame game(dir);
    game.send(step(5));
    EXPECT_EQ(game.send(kScene)["name"], "_1SportHoll") << "an answering address: play goes on";

    address.stop();
    game.send(step(8));
    EXPECT_EQ(game.send(kScene)["index"], 0);
    const json popup = game.send(kPopup);
    EXPECT_EQ(popup["exists"], true);
    EXPECT_EQ(popup["active"], true);

    address.start();
    game.send(step(3));
    EXPECT_EQ(game.send(kScene)["name"], "_1SportHoll");
    EXPECT_EQ(game.send(kPopup)["active"], false);
    EXPECT_EQ(game.quit(), 0);
}

// A returning player of the online cohort, past the guided steps; set before the first frame,
// which draws the cohorts.
void returningOnlinePlayer(LiveGame& game) {
    for (const char* c :
         {R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})",
          R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
          R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
          R"({"cmd":"prefs.set","key":"USER_GROUP_ONLINE","type":"int","value":1})"})
        game.send(c);
}

// Consent withdrawn on the settings page, then the connection lost and back: the first scene
// asks again and the menu waits for the answer, as at the first start.
TEST(Connectivity, AfterConsentIsWithdrawnComingBackOnlineWaitsForTheConsentAgain) {
    const auto dir = freshDataDir("withdrawn");
    Listener address;
    address.start();
    probeOnly(dir, address);
    LiveGame game(dir);
    returningOnlinePlayer(game);
    game.send(step(3));
    ASSERT_EQ(game.send(kScene)["name"], "MenuScene");
    const std::string menu = "Canvas/SafeArea_/";
    for (const std::string& path : {menu + "Pages/MainMenuPanel/MenuCohort/ProfileButton",
                                   menu + "Dialogs/ProfileDialog/SettingsButton",
                                   menu + "Pages/SettingsPanel/Panel/WithdrawConsent"}) {
        EXPECT_EQ(game.send(tapCommand(path))["ok"], true) << path;
        game.send(step(0.5));
    }
    const std::string consented = R"({"cmd":"prefs.get","key":"PRIVACY_CONFIRMED"})";
    ASSERT_EQ(game.send(consented)["exists"], false);

    address.stop();
    game.send(step(8));
    ASSERT_EQ(game.send(kScene)["index"], 0);
    address.start();
    game.send(step(5));
    const std::string dialog = R"({"cmd":"find","path":"Canvas/PrivacyController/PrivacyDialog"})";
    EXPECT_EQ(game.send(kScene)["index"], 0) << "the menu came without the consent";
    EXPECT_EQ(game.send(dialog)["active"], true);
    EXPECT_EQ(game.send(kPopup)["active"], false) << "online again";

    game.send(tapCommand("Canvas/PrivacyController/PrivacyDialog/Body/OkButton"));
    game.send(step(2));
    EXPECT_EQ(game.send(kScene)["name"], "MenuScene");
    EXPECT_EQ(game.send(consented)["value"], 1);
    EXPECT_EQ(game.quit(), 0);
}

// Leaving a match of the online cohort: minimised and back, the match is left for the first
// scene and resumed when the check answers; a window that only lost focus to another window
// plays on where it was.
struct Away {
    const char* name;
    const char* leave;
    const char* back;
    bool leavesTheMatch;
};

class LeavingAMatch : public ::testing::TestWithParam<Away> {};

TEST_P(LeavingAMatch, OnlyMinimisingDisconnects) {
    const auto dir = freshDataDir(std::string("away-") + GetParam().name);
    Listener address;
    address.start();
    probeOnly(dir, address);
    LiveGame game(dir);
    returningOnlinePlayer(game);
    game.send(step(3));
    const std::string menu = "Canvas/SafeArea_/Pages/MainMenuPanel/";
    EXPECT_TRUE(game.tap(menu + "MenuCohort/CareerButton").value("ok", false));
    game.send(step(1));
    EXPECT_TRUE(game.tap(menu + "RoomSelector/Rooms/Viewport/Content/Room0/Fees").value("ok", false));
    game.send(step(8));
    ASSERT_EQ(game.send(kScene)["name"], "Court1");

    game.send(GetParam().leave);
    game.send(step(5));
    game.send(GetParam().back);
    EXPECT_EQ(game.send(kScene)["index"] == 0, GetParam().leavesTheMatch);
    game.send(step(3));
    EXPECT_EQ(game.send(kScene)["name"], "Court1") << "the match goes on";
    EXPECT_EQ(game.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAMatch,
    ::testing::Values(Away{"minimised", R"({"cmd":"focus","paused":true})",
                           R"({"cmd":"focus","paused":false})", true},
                      Away{"unfocused", R"({"cmd":"focus","focused":false})",
                           R"({"cmd":"focus","focused":true})", false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace

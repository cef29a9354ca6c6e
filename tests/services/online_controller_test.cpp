/*
 * Runs OnlineController against a local listener that the tests close and reopen, and checks what
 * follows for the player: scene, popup, sound, saved match and analytics. The fixture points the
 * three probe settings at that one listener, so closing it makes every probe fail. The base SetUp
 * has to run first, because it builds the engine that the scenes are registered with. Time passes
 * only through runSeconds, so the waits in the tests are counted in simulated seconds. The last
 * two tests need no engine and check how a probe address is chosen and parsed.
 */
#include "services_fixture.hpp"

#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/services/reachability.hpp"
#include "services/online_controller.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace swish::test {
namespace {

// A TCP listener on 127.0.0.1 that the test switches on and off: the stand-in for an internet
// address that answers or stays silent.
class LoopbackAddress {
public:
    LoopbackAddress() { listen(); }
    ~LoopbackAddress() { silence(); }

    std::string text() const { return "127.0.0.1:" + std::to_string(port_); }

    // Can be called twice: fd_ is -1 after the first call, so the destructor closes nothing when a
    // test has already silenced the address. port_ is left alone for the next listen().
    void silence() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    // Port 0 lets the system pick a free port, which getsockname reads back. A later call binds
    // that same number, so the text stored in the settings still points here. Call silence()
    // first, since fd_ is overwritten.
    void listen() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        // Lets the second bind take the port even while connections of the first listener linger
        // in TIME_WAIT.
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed ASSERT returns from listen() only; the test that called it runs on, already
        // marked as failed.
        ASSERT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // Nothing here calls accept(): the kernel completes the handshake itself and keeps the
        // connection in this queue.
        ASSERT_EQ(::listen(fd_, 16), 0);
        socklen_t length = sizeof(address);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }

private:
    int fd_ = -1;
    int port_ = 0; // 0 until the first listen picks one; kept for the next
};

constexpr int kFirstScene = 0;
constexpr int kMatchScene = 5;

struct OnlineControllerTest : ServicesTest {
    LoopbackAddress address;
    int matchesSaved = 0;
    int matchesResumed = 0;

    void SetUp() override {
        ServicesTest::SetUp();
        Audio::install(std::make_unique<NullAudioBackend>(Audio::defaultSoundDir()));
        // With one address behind all three settings, it does not matter whose turn it is when the
        // listener goes silent.
        for (int i = 1; i <= 3; ++i) Settings::set("online.probe" + std::to_string(i), address.text());
        engine->registerScene("PreloaderScene", kFirstScene, [] {});
        engine->registerScene("MenuScene", 1, [] {});
        engine->registerScene("Court", kMatchScene, [] {});
        // The match save's side, as the saved-match keys would answer: one match to go back to.
        onlineLinks().saveRunningMatch.provide([this] { ++matchesSaved; });
        onlineLinks().resumeSavedMatch.provide([this] {
            ++matchesResumed;
            return Engine::get().loadScene("Court");
        });
    }

    // The group is stored before the component exists, so it is in place whenever the controller
    // reads it. The 0.1 s lets the controller run its first frames in the first scene, before the
    // match scene is loaded.
    void startInMatch(int onlineGroup) {
        PlayerPrefs::SetInt("USER_GROUP_ONLINE", onlineGroup);
        engine->loadSceneNow("PreloaderScene");
        GameObject::create("OnlineController").addComponent<OnlineController>();
        runSeconds(0.1);
        engine->loadSceneNow("Court");
    }

    int sceneIndex() { return engine->activeScene().buildIndex(); }
    static bool muted() { return Audio::backend()->muted(); }
};

TEST_F(OnlineControllerTest, AnAnsweringAddressKeepsThePlayerInTheMatch) {
    startInMatch(1);
    runSeconds(10);
    EXPECT_TRUE(OnlineController::isOnline);
    EXPECT_GE(OnlineController::ping, 0);
    EXPECT_EQ(sceneIndex(), kMatchScene);
    EXPECT_FALSE(offlinePopupShown());
    EXPECT_EQ(matchesSaved, 0);
    EXPECT_FALSE(muted());
}

TEST_F(OnlineControllerTest, ThreeUnansweredProbesGoOfflineAndAnAnswerResumesTheMatch) {
    startInMatch(1);
    runSeconds(2);
    address.silence();
    // Each unanswered probe waits its second and then four quarters for an answer.
    runSeconds(2.1);
    // A failing probe takes 1 s + 4 x 0.25 s = 2 s, so these 2.1 s can end two of them at most,
    // one short of a disconnection.
    EXPECT_TRUE(OnlineController::isOnline) << "one failure is not a disconnection";
    EXPECT_EQ(sceneIndex(), kMatchScene);
    // 2.1 s + 5 s = 7.1 s of silence, enough for three failures of 2 s each.
    runSeconds(5);
    EXPECT_FALSE(OnlineController::isOnline);
    EXPECT_EQ(OnlineController::ping, -1);
    EXPECT_TRUE(offlinePopupShown());
    EXPECT_EQ(sceneIndex(), kFirstScene);
    EXPECT_EQ(matchesSaved, 1);
    EXPECT_TRUE(muted());
    EXPECT_EQ(events("attribution", "Disconnect").size(), 1u);

    // Still offline a while later: no second save, the popup stays, the first scene stays.
    runSeconds(4);
    EXPECT_EQ(matchesSaved, 1);
    EXPECT_TRUE(offlinePopupShown());
    EXPECT_EQ(sceneIndex(), kFirstScene);

    // No made-up opponents are listed in this process: the match is resumed all the same.
    address.listen();
    runSeconds(2.5);
    EXPECT_TRUE(OnlineController::isOnline);
    EXPECT_GE(OnlineController::ping, 0);
    EXPECT_FALSE(offlinePopupShown());
    EXPECT_FALSE(muted());
    EXPECT_EQ(matchesResumed, 1);
    EXPECT_EQ(sceneIndex(), kMatchScene);
}

// The address is silent from the start, so a controller that probed would be offline well within
// these 10 s. Still being online, with ping at 0, shows that it did not probe.
TEST_F(OnlineControllerTest, OutsideTheOnlineCohortNothingIsProbed) {
    address.silence();
    startInMatch(0);
    runSeconds(10);
    EXPECT_TRUE(OnlineController::isOnline);
    EXPECT_FALSE(OnlineController::userGroupOnline);
    EXPECT_EQ(OnlineController::ping, 0);
    EXPECT_FALSE(offlinePopupShown());
    EXPECT_EQ(sceneIndex(), kMatchScene);
}

TEST(ProbeTargets, EachFailureInARowTriesTheNextAddress) {
    resetProcessState(1);
    Settings::set("online.probe1", "10.0.0.1:53");
    Settings::set("online.probe2", "10.0.0.2:53");
    Settings::set("online.probe3", "10.0.0.3:53");
    const std::vector<std::pair<int, std::string>> cases{
        {0, "10.0.0.1:53"}, {1, "10.0.0.2:53"}, {2, "10.0.0.3:53"}, {3, "10.0.0.1:53"},
        {7, "10.0.0.1:53"}};
    for (const auto& [ticks, target] : cases)
        EXPECT_EQ(OnlineController::probeTarget(ticks), target) << ticks;
    resetProcessState(1);
}

TEST(ProbeAddress, OnlyNumericAddressesWithAPortAreProbed) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The port has to be a whole number from 1 to 65535, so 0, 65536 and "5a" are refused. An IPv6
    // address needs brackets with a colon after them, and a host name is refused even with a good
    // port.
    const std::vector<Case> cases{
        {"1.1.1.1:53", true},     {"[2001:db8::1]:443", true}, {"127.0.0.1:65535", true},
        {"1.1.1.1", false},       {"1.1.1.1:0", false},        {"1.1.1.1:65536", false},
        {"dns.example:53", false}, {":53", false},             {"1.1.1.1:5a", false},
        {"[::1]53", false},       {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(parseProbeAddress(c.text).has_value(), c.accepted) << c.text;
}

} // namespace
} // namespace swish::test

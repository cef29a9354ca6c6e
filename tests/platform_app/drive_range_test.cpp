// Values a command cannot carry out as asked are refused with an error reply, never stored
// wrapped, overflowed or clamped.
#include "platform/app/drive.hpp"
#include "platform/app/frame_loop.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace swish;
using nlohmann::json;

namespace {

// The protocol runs in process here: send hands one line to handleLine, and a step command comes
// back through the lambda into loop. Members are built in the order they are declared, and loop is
// built from engine, so engine has to stay above it. The prefs live in memory and are emptied
// first, so no stored key leaks into a case.
struct DriveRangeTest : ::testing::Test {
    void SetUp() override {
        Time::reset();
        Input::reset();
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
    }
    // clock.set pins a clock that belongs to the whole process. Without this, tests that run later
    // in the same binary would still read the pinned time.
    void TearDown() override { Clock::useSystemClock(); }
    Engine engine;
    FrameLoop loop{engine};
    DriveProtocol drive{[this](int n) { loop.step(n); }};
    // json::parse throws on a reply that is not valid JSON, which fails the test at once.
    json send(const std::string& line) { return json::parse(drive.handleLine(line)); }
};

// These texts are compared whole with the reply, so rewording a message in the protocol means
// changing it here too.
const std::string kIntRange = "'value' must be an integer from -2147483648 to 2147483647";
const std::string kFloatRange = "'value' must be a number from -3.4e38 to 3.4e38 (a float)";
const std::string kClockRange =
    "the clock must stay from 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z";
const std::string kFrames = "'frames' must be a whole number from 0 to 10000000";
const std::string kClockStep = "'seconds' would move the clock out of the years 1 to 9999";

// The value goes into the line as raw text, without quotes, so literals that no C++ int could
// carry still reach the protocol's parser: 1e30 gives "value":1e30.
std::string setPref(const char* type, const char* value) {
    return std::string(R"({"cmd":"prefs.set","key":"K","type":")") + type + R"(","value":)" +
           value + "}";
}

// Every case starts from a pinned clock and no key "K". A refused line answers the protocol's
// error and changes nothing; a value at the edge of its range is still kept as sent.
TEST_F(DriveRangeTest, OutOfRangeValuesAreRefusedAndEdgeValuesKept) {
    struct Case {
        std::string line;
        std::string error; // empty: answered ok
        json kept;         // then: what prefs.get reads back, or the clock's text
    };
    const Case cases[] = {
        {setPref("int", "4294967296"), kIntRange, {}},
        {setPref("int", "2147483648"), kIntRange, {}},
        {setPref("int", "-2147483649"), kIntRange, {}},
        {setPref("int", "18446744073709551615"), kIntRange, {}},
        {setPref("int", "1e30"), kIntRange, {}},
        {setPref("int", "2147483647"), "", 2147483647},
        {setPref("int", "-2147483648"), "", -2147483648LL},
        {setPref("float", "1e308"), kFloatRange, {}},
        {setPref("float", "-1e39"), kFloatRange, {}},
        {setPref("float", "3.4e38"), "", double(3.4e38f)},
        {setPref("float", "-3.4e38"), "", double(-3.4e38f)},
        {R"({"cmd":"clock.advance","seconds":1e16})", kClockStep, {}},
        {R"({"cmd":"clock.advance","seconds":-1e300})", kClockStep, {}},
        {R"({"cmd":"clock.advance","seconds":-70000000000})", kClockRange, {}}, // before year 1
        {R"({"cmd":"clock.advance","seconds":300000000000})", kClockRange, {}}, // past 9999
        {R"({"cmd":"clock.advance","seconds":86400})", "", "2026-12-23T10:00:00Z"},
        {R"({"cmd":"clock.set","utc":"0000-06-01T00:00:00Z"})", kClockRange, {}},
        {R"({"cmd":"clock.set","utc":"0001-01-01T00:00:00Z"})", "", "0001-01-01T00:00:00Z"},
        {R"({"cmd":"clock.set","utc":"9999-12-31T23:59:59Z"})", "", "9999-12-31T23:59:59Z"},
        {R"({"cmd":"tree","depth":1e300})", "'depth' must be a whole number from 0 to 1000", {}},
        {R"({"cmd":"tree","depth":1.5})", "'depth' must be a whole number from 0 to 1000", {}},
        {R"({"cmd":"step","frames":2.5})", kFrames, {}},
        {R"({"cmd":"wheel","x":0.5,"y":0.5,"dy":1e300})", "'dy' must be from -100 to 100", {}},
    };
    const std::string start = "2026-12-22T10:00:00Z";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PlayerPrefs::DeleteKey("K");
        ASSERT_TRUE(send(R"({"cmd":"clock.set","utc":")" + start + "\"}")["ok"]);
        const json r = send(c.line);
        if (!c.error.empty()) {
            EXPECT_EQ(r, (json{{"ok", false}, {"error", c.error}}));
            EXPECT_FALSE(PlayerPrefs::HasKey("K"));
            EXPECT_EQ(send(R"({"cmd":"clock"})")["utc"], start);
            continue;
        }
        ASSERT_TRUE(r["ok"]) << r;
        const json kept = r.contains("utc") ? r["utc"]
                                            : send(R"({"cmd":"prefs.get","key":"K"})")["value"];
        EXPECT_EQ(kept, c.kept);
    }
    EXPECT_EQ(Time::frameCount(), 0);
}

// The game's own commands, on the real binary: the profile does not exist before the first
// frame has loaded it, and a sequence number that no reply can hold is refused.
// A disk that fills: the store keeps the value in memory, and the reply says it is not saved
// rather than "ok". The child caps the size of the files it may write.
TEST_F(DriveRangeTest, AWriteThatFailsOnTheDiskIsAnsweredAsAFailure) {
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("swish_drive_full_" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    EXPECT_EXIT(
        {
            PlayerPrefs::Open(file);
            const bool smallOk = send(setPref("int", "1")).value("ok", false);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit capped{};
            getrlimit(RLIMIT_FSIZE, &capped);
            capped.rlim_cur = 128 * 1024;
            setrlimit(RLIMIT_FSIZE, &capped);
            const json r = send(setPref("string", ("\"" + std::string(1 << 20, 'x') + "\"").c_str()));
            const bool told = !r.value("ok", true) &&
                              r.value("error", "").find("could not be written") != std::string::npos;
            const bool kept = PlayerPrefs::GetString("K").size() == (1u << 20);
            // Later commands that write nothing are plain "ok" again.
            const bool after = send(R"({"cmd":"prefs.keys"})").value("ok", false);
            _exit(smallOk && told && kept && after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

// The game's own commands, on the real binary: the profile does not exist before the first
// frame has loaded it, and a sequence number that no reply can hold is refused.
TEST(DriveGameCommands, ProfileBeforeTheFirstFrameAndHugeSequenceNumbersAreErrors) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("swish-drive-range-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* kSince = "'since' must be a whole number from 0 to 9007199254740992";
    struct Case {
        const char* line;
        const char* error; // nullptr: answered ok
    };
    // The lines run in this order in one session: the same profile command fails before the step
    // and succeeds after it.
    const Case cases[] = {
        {R"({"cmd":"profile"})", "the profile is not loaded yet (step a frame first)"},
        {R"({"cmd":"step","frames":1})", nullptr},
        {R"({"cmd":"profile"})", nullptr},
        {R"({"cmd":"events","since":1e30})", kSince},
        {R"({"cmd":"events","since":2.5})", kSince},
        {R"({"cmd":"events","since":3})", nullptr},
    };
    {
        // The enclosing block closes the stream, so the script is fully written before the shell
        // opens it.
        std::ofstream script(dir / "script.jsonl");
        for (const Case& c : cases) script << c.line << '\n';
    }
    // Input comes from the script and ends with it. Standard error is dropped so that only
    // standard output is parsed as replies.
    const std::string command = std::string(SWISH_BINARY) + " --headless --drive --data-dir " +
                                dir.string() + " < " + (dir / "script.jsonl").string() +
                                " 2>/dev/null";
    std::vector<json> replies;
    // If the process cannot be started, replies stays empty and the size check below reports it.
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[1 << 16];
        std::string text;
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
        ::pclose(p);
        // One reply per line is expected; text after the last newline is not parsed.
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            replies.push_back(json::parse(text.substr(start, end - start)));
    }
    // Removed before the assertions, because a failing ASSERT returns from the test and would
    // leave the folder behind.
    fs::remove_all(dir);
    ASSERT_EQ(replies.size(), std::size(cases));
    for (std::size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        if (cases[i].error) {
            EXPECT_EQ(replies[i], (json{{"ok", false}, {"error", cases[i].error}}));
        } else {
            EXPECT_TRUE(replies[i]["ok"]) << replies[i];
        }
    }
    // Once loaded, the profile is the player's: a new install's every room has its trophy slot.
    EXPECT_FALSE(replies[2]["profile"]["Trophies"].empty()) << replies[2];
}

} // namespace

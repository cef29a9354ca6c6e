#include "services_fixture.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/date_time.hpp"
#include "platform/services/url_opener.hpp"
#include "services/attribution_controller.hpp"
#include "services/measurement_manager.hpp"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace swish;
using namespace swish::test;
namespace fs = std::filesystem;

namespace {

// A scratch folder that lives as long as the object. It must be created inside a running test,
// because its name is taken from the current test.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() /
               ("swish_services_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name can repeat from one run to the next, so anything left there is cleared before
        // the folder is made; old event files would otherwise upset the line counts.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        // With an error code the removal reports failure instead of throwing, since an exception
        // leaving a destructor would end the whole test run.
        fs::remove_all(path, ec);
    }
};

// A file that cannot be opened gives an empty list, so tests that expect lines fail on the count
// and not here.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes over the process-wide log sink on construction, so it is created just before the calls
// whose warnings are to be counted. Each line is copied because a string_view does not own its
// text.
struct CapturedLog {
    std::vector<std::pair<LogLevel, std::string>> lines;
    CapturedLog() {
        Log::setSink([this](LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    int warnings() const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of warning lines.
        for (const auto& [level, line] : lines) n += level == LogLevel::Warning;
        return n;
    }
};

} // namespace

TEST_F(ServicesTest, TheLogFileHoldsOneJsonLinePerEvent) {
    TempFolder folder;
    fs::path file = folder.path / "analytics" / "events.jsonl";
    // A set clock makes the time stamp in the file predictable.
    Clock::set(DateTime::fromCivil(2024, 3, 5, 10, 30, 0));
    // With a delay of 0.0 the social service takes events at once, so no frames have to run before
    // the file is read.
    AnalyticsServices::installLocal({file, 0.0});

    FBManager::SendEvent("DollarsSpend", {{"All", 80}, {"From", "EntryFee"}});
    FBManager::LogSocialEvent("PurchaseCustom", {{"fb_currency", "EUR"}}, 1.99);

    auto lines = readLines(file);
    // SendEvent writes two lines, attribution and then social, while LogSocialEvent writes one for
    // social alone: 2 + 1 = 3.
    ASSERT_EQ(lines.size(), 3u);
    auto attribution = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(attribution["seq"], 1);
    EXPECT_EQ(attribution["service"], "attribution");
    EXPECT_EQ(attribution["name"], "DollarsSpend");
    EXPECT_TRUE(attribution["params"].empty());
    // The first 16 characters reach as far as the minute; what follows them is left open.
    EXPECT_EQ(attribution["time"].get<std::string>().substr(0, 16), "2024-03-05T10:30");

    auto social = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(social["seq"], 2);
    EXPECT_EQ(social["service"], "social");
    EXPECT_EQ(social["params"]["All"], 80);
    EXPECT_EQ(social["params"]["From"], "EntryFee");
    // No group is stored here. The core cohort is reported as the stored group less one, so an
    // absent group reads as 0 - 1 = -1.
    EXPECT_EQ(social["params"]["CoreGameplayCohort"], -1);
    // The value field appears when an amount is passed, as with the purchase below, and is left
    // out altogether otherwise, not written as zero.
    EXPECT_FALSE(social.contains("value"));

    auto purchase = nlohmann::json::parse(lines[2]);
    EXPECT_DOUBLE_EQ(purchase["value"].get<double>(), 1.99);
    // The clock is process-wide, so it goes back to real time for the tests that follow.
    Clock::useSystemClock();
}

TEST_F(ServicesTest, RecorderSliceAnswersTheDriveCommand) {
    AnalyticsServices::installLocal({{}, 0.0});
    // With nothing recorded, next is 0, so a reader can hand it straight back as its starting
    // point.
    EXPECT_EQ(AnalyticsServices::eventsSince(0), (nlohmann::json{{"events", nlohmann::json::array()},
                                                                 {"next", 0}}));
    FBManager::SendEvent("shop_open");
    FBManager::SendEvent("bank_open");

    auto all = AnalyticsServices::eventsSince(0);
    // Each SendEvent makes an attribution record and then a social one, so shop_open takes numbers
    // 1 and 2 and bank_open takes 3 and 4.
    ASSERT_EQ(all["events"].size(), 4u);
    EXPECT_EQ(all["events"][0]["seq"], 1);
    EXPECT_EQ(all["next"], 4);

    // The argument is the last number the reader has already seen and is itself excluded: since 2
    // gives 3 and 4.
    auto later = AnalyticsServices::eventsSince(2);
    ASSERT_EQ(later["events"].size(), 2u);
    EXPECT_EQ(later["events"][0]["seq"], 3);
    EXPECT_EQ(later["events"][0]["service"], "attribution");
    EXPECT_EQ(later["events"][0]["name"], "bank_open");
    EXPECT_EQ(later["next"], 4);

    EXPECT_TRUE(AnalyticsServices::eventsSince(4)["events"].empty());
    EXPECT_EQ(AnalyticsServices::eventsSince(4)["next"], 4);
    // A reader whose number lies past the end, such as 99, is brought back to the real last
    // number, 4.
    EXPECT_EQ(AnalyticsServices::eventsSince(99)["next"], 4);
}

TEST(EventRecorderTest, KeepsTheNewestEventsAndGoesOnCounting) {
    EventRecorder recorder(3);
    // Names count from 0 and sequence numbers from 1, so e0 to e4 get 1 to 5. With room for three,
    // 1 and 2 are dropped and the oldest left is number 3, named e2.
    for (int i = 0; i < 5; ++i) recorder.record("social", "e" + std::to_string(i), {});
    auto slice = recorder.since(0);
    ASSERT_EQ(slice.events.size(), 3u);
    EXPECT_EQ(slice.events.front().seq, 3u);
    EXPECT_EQ(slice.events.front().name, "e2");
    EXPECT_EQ(slice.next, 5u);
}

// The recorder is a ring: however long the session, it holds its capacity and answers every
// reader from the newest events without a gap inside what it holds.
TEST(EventRecorderTest, RingHoldsItsCapacityThroughALongSession) {
    // One reader's question to a recorder in a known state: how many events it can hold, how many
    // were recorded, the number the reader has seen, and the answer expected.
    struct Case {
        std::size_t capacity;
        int recorded;
        std::uint64_t since;
        std::uint64_t firstSeq; // 0 = nothing returned
        std::size_t returned;
        std::uint64_t next;
    };
    // The rows step around the point where the ring wraps. With capacity 4 and 11 events it holds
    // 8 to 11: a reader at 8 gets the three from 9, a reader at 11 or 40 gets none, and a reader
    // at 5 gets all four from 8, as 6 and 7 are already overwritten.
    const Case cases[] = {
        {4, 3, 0, 1, 3, 3},     {4, 4, 0, 1, 4, 4},      {4, 5, 0, 2, 4, 5},
        {4, 11, 0, 8, 4, 11},   {4, 11, 8, 9, 3, 11},    {4, 11, 10, 11, 1, 11},
        {4, 11, 11, 0, 0, 11},  {4, 11, 40, 0, 0, 11},   {4, 11, 5, 8, 4, 11},
        {1, 3, 0, 3, 1, 3},     {0, 2, 0, 2, 1, 2}, // a capacity of 0 still keeps the newest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", recorded "
                                        << c.recorded << ", since " << c.since);
        EventRecorder recorder(c.capacity);
        for (int i = 1; i <= c.recorded; ++i)
            recorder.record("social", "e" + std::to_string(i), {{"n", i}});
        const auto slice = recorder.since(c.since);
        ASSERT_EQ(slice.events.size(), c.returned);
        // next is the last number recorded even when the slice is empty, so a reader that is up to
        // date does not slip back.
        EXPECT_EQ(slice.next, c.next);
        for (std::size_t k = 0; k < slice.events.size(); ++k) {
            const RecordedEvent& e = slice.events[k];
            // Consecutive numbers show that the slice is unrolled from the ring in order. For an
            // empty slice the loop does not run, so the 0 in firstSeq is never compared.
            EXPECT_EQ(e.seq, c.firstSeq + k);
            EXPECT_EQ(e.name, "e" + std::to_string(e.seq)); // the slot holds its own event
            // The loop that records starts at 1 as the numbering does, so n equals the event's own
            // number. A slot that kept the parameters of an overwritten event would show here.
            EXPECT_EQ(std::get<int>(e.params.at(0).value), int(e.seq));
        }
    }

    // The app's recorder over a thousand matches' worth of events holds a bounded window.
    EventRecorder app;
    for (int i = 0; i < 30000; ++i) app.record("social", "Score", {{"Score", i}});
    // The default capacity may be anything up to 2000, while the numbering still runs on to 30000.
    EXPECT_LE(app.since(0).events.size(), 2000u);
    EXPECT_EQ(app.since(0).events.back().seq, 30000u);
}

// The log moves full files aside instead of growing: every file stays under the cap, only the
// configured number of old files is kept, and each line is whole and in order across the files.
TEST(EventLogTest, FullFilesAreMovedAsideAndLinesAreNeverSplit) {
    struct Case {
        const char* name;
        std::uintmax_t cap;
        int oldFiles;
        std::size_t earlierRunBytes; // a file left by an earlier run, 0 = none
        std::size_t padding;         // each line is about this long
        int lines;
        int filesAfter; // the current file and the old ones
    };
    const Case cases[] = {
        {"under the cap", 1000, 2, 0, 80, 5, 1},
        {"two old files", 1000, 2, 0, 80, 60, 3},
        {"one old file", 1000, 1, 0, 80, 60, 2},
        {"no old file", 1000, 0, 0, 80, 60, 1},
        {"earlier run counts", 1000, 2, 950, 80, 1, 2},
        {"lines longer than the cap", 50, 2, 0, 120, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is the same in every round; the previous round's folder is removed when its
        // object goes out of scope, so a case starts with no files of another.
        TempFolder folder;
        const fs::path file = folder.path / "analytics" / "events.jsonl";
        int firstSeq = 1;
        if (c.earlierRunBytes) {
            fs::create_directories(file.parent_path());
            // 22 bytes are taken off the padding for the JSON around it, so the file ends up just
            // under 950 bytes. The stream is a temporary and closes at the end of the statement,
            // before the log opens the same file.
            std::ofstream(file) << nlohmann::json{{"seq", 0},
                                                  {"pad", std::string(c.earlierRunBytes - 22, 'e')}}
                                       .dump()
                                << '\n';
            firstSeq = 0;
        }
        // The log has to count the bytes already in the file: about 950 from the earlier run plus
        // a first line of 100 pass 1000, so that line starts a new file.
        EventLog log(file, {c.cap, c.oldFiles});
        for (int i = 1; i <= c.lines; ++i)
            log.append({{"seq", i}, {"pad", std::string(c.padding + std::size_t(i % 7), 'x')}});
        ASSERT_TRUE(log.writing());

        std::vector<fs::path> files;
        // A higher number means an older file, so counting down and adding the current file last
        // gives the lines in the order they were written.
        for (int n = c.oldFiles; n >= 1; --n)
            if (fs::exists(log.rotatedFile(n))) files.push_back(log.rotatedFile(n));
        files.push_back(file);
        EXPECT_EQ(int(files.size()), c.filesAfter);
        // The file past the configured count must have been dropped. With no old files allowed
        // this is number 1 itself.
        EXPECT_FALSE(fs::exists(log.rotatedFile(c.oldFiles + 1)));
        EXPECT_EQ(log.rotatedFile(1).filename(), "events.1.jsonl");

        std::vector<int> seqs;
        for (const fs::path& f : files) {
            SCOPED_TRACE(f.filename().string());
            const std::string text = readAll(f);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.back(), '\n') << "a file ends on a whole line";
            const auto lines = readLines(f);
            // A single line may be longer than the cap, as it is never split; the cap binds once a
            // file holds two lines or more.
            if (lines.size() > 1) {
                EXPECT_LE(fs::file_size(f), c.cap);
            }
            for (const std::string& line : lines) {
                // Passing false turns parse exceptions off, so a broken line comes back as a
                // discarded value and is reported with its text.
                const auto parsed = nlohmann::json::parse(line, nullptr, false);
                ASSERT_FALSE(parsed.is_discarded()) << line;
                seqs.push_back(parsed["seq"].get<int>());
            }
        }
        // The newest lines, oldest file first, none missing between the first kept and the last.
        ASSERT_FALSE(seqs.empty());
        EXPECT_EQ(seqs.back(), c.lines);
        for (std::size_t k = 1; k < seqs.size(); ++k) EXPECT_EQ(seqs[k], seqs[k - 1] + 1);
        // Fewer old files than allowed means none has been pushed out, so the very first line must
        // still be there: 1, or 0 where the earlier run left its own.
        if (c.filesAfter <= c.oldFiles) {
            EXPECT_EQ(seqs.front(), firstSeq) << "nothing dropped yet";
        }
    }
}

// A thousand matches' worth of events, with the cap from the settings: the folder stays bounded.
TEST_F(ServicesTest, AppLogRotatesAtTheCapFromTheSettings) {
    TempFolder folder;
    // The stream is a temporary, so the file is closed on disk before installForApp reads the
    // settings from this folder.
    std::ofstream(folder.path / "settings.json")
        << R"({"analytics_log_max_mb": 0.02, "analytics_log_old_files": 1})";
    AnalyticsServices::installForApp(folder.path, false);
    launchManager();
    // Gives the social network time to become ready, so the events after this go to both services.
    runSeconds(1.0);
    for (int i = 0; i < 3000; ++i) FBManager::SendEvent("Score", {{"Score", i}});

    const fs::path dir = folder.path / "analytics";
    std::uintmax_t total = 0;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
        // 0.02 MB is 20971.52 bytes, cut to 20971 for the comparison.
        EXPECT_LE(entry.file_size(), std::uintmax_t(0.02 * 1024 * 1024)) << names.back();
        total += entry.file_size();
    }
    // A directory is listed in no particular order. After sorting, events.1.jsonl comes first
    // because the digit sorts before the letter j.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"events.1.jsonl", "events.jsonl"}));
    EXPECT_LE(total, std::uintmax_t(2 * 0.02 * 1024 * 1024));
    const auto last = nlohmann::json::parse(readLines(dir / "events.jsonl").back());
    // File and recorder share one numbering, so the last line written carries the recorder's
    // latest number, whatever was rotated away before it.
    EXPECT_EQ(last["seq"], AnalyticsServices::recorder().lastSeq());

    // Settings out of range keep the defaults, with a warning each.
    struct Bad {
        const char* key;
        const char* value;
    };
    // Covers zero, negative, not a number, text, a fraction where a whole number is needed, and a
    // count that is too high.
    const Bad bad[] = {{"analytics_log_max_mb", "0"},    {"analytics_log_max_mb", "-3"},
                       {"analytics_log_max_mb", "nan"},  {"analytics_log_max_mb", "big"},
                       {"analytics_log_old_files", "1.5"}, {"analytics_log_old_files", "-1"},
                       {"analytics_log_old_files", "40"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(std::string(b.key) + " = " + b.value);
        // Drops the bad value of the previous round, which would otherwise add a warning of its
        // own.
        Settings::reset();
        Settings::set(b.key, b.value);
        CapturedLog log;
        const EventLogLimits limits = AnalyticsServices::logLimitsFromSettings();
        // Both limits are compared each time, so a bad value for one key must not disturb the
        // other.
        EXPECT_EQ(limits.maxFileBytes, EventLogLimits{}.maxFileBytes);
        EXPECT_EQ(limits.oldFiles, EventLogLimits{}.oldFiles);
        EXPECT_EQ(log.warnings(), 1);
    }
}

TEST_F(ServicesTest, AnUnwritableLogNeverStopsTheGame) {
    TempFolder folder;
    std::ofstream(folder.path / "blocker") << "a file where the folder should be";
    // The two paths fail at different moments. In the first a plain file stands where a folder is
    // needed, so the log cannot be opened; /dev/full is a Linux device that opens normally and
    // then refuses every write.
    const fs::path cases[] = {
        folder.path / "blocker" / "analytics" / "events.jsonl", // folder cannot be made
        "/dev/full",                                            // every write fails: disk full
    };
    for (const auto& file : cases) {
        CapturedLog log;
        AnalyticsServices::installLocal({file, 0.0});
        launchManager();
        for (int i = 0; i < 5; ++i) FBManager::SendEvent("Score", {{"Score", i}});
        runSeconds(1.0);

        // Many events are lost to the file, but the failure is reported once and does not flood
        // the log.
        EXPECT_EQ(log.warnings(), 1) << file;
        // The recorder works independently of the file, so the events are all still there.
        EXPECT_EQ(events("social", "Score").size(), 5u) << file;
        EXPECT_EQ(events("social", "CoreGameplayCohort 4").size(), 1u) << file;
        // A full reset between the paths, so the second starts as a fresh install. The last SetUp
        // is matched by the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ServicesTest, NoOpModeRecordsNothingAndTheGroupsAreStillDrawn) {
    TempFolder folder;
    struct Case {
        bool flag;
        const char* setting;
    };
    // Either the flag or the setting is enough to switch analytics off. In the third row the
    // setting says on and the flag still wins.
    const Case cases[] = {{true, nullptr}, {false, "false"}, {true, "true"}};
    for (const auto& c : cases) {
        // Has to come before installForApp, which decides the mode from it.
        if (c.setting) Settings::set(analytics_settings::enabled, c.setting);
        AnalyticsServices::installForApp(folder.path, c.flag);
        EXPECT_TRUE(AnalyticsServices::noOp());

        launchManager();
        // Every component that reports events is started too, so that none of them can get past
        // the no-op mode.
        GameObject::create("Analytics").addComponent<AnalyticsController>();
        GameObject::create("Attribution").addComponent<AttributionController>();
        GameObject::create("Measurement").addComponent<MeasurementManager>();
        FBManager::SendEvent("game_launch");
        FBManager::LogDailyBonusCollectedEvent();
        FBManager::ReportAdView("INTERSTITIAL");
        runSeconds(1.0);

        EXPECT_TRUE(AnalyticsServices::eventsSince(0)["events"].empty());
        EXPECT_FALSE(fs::exists(folder.path / "analytics" / "events.jsonl"));
        // Groups steer the game as well as the reports, so a fresh install must get its stored
        // group 5 even when nothing is recorded.
        EXPECT_EQ(PlayerPrefs::GetInt("CORE_GAMEPLAY_GROUP"), 5);
        TearDown();
        SetUp();
    }
}

TEST_F(ServicesTest, TheAppLogsToTheDataFolderUnlessSwitchedOff) {
    TempFolder folder;
    const mode_t old = ::umask(0); // the log is private whatever the umask
    AnalyticsServices::installForApp(folder.path, false);
    ::umask(old);
    EXPECT_FALSE(AnalyticsServices::noOp());
    FBManager::SendEvent("game_launch");
    EXPECT_EQ(readLines(folder.path / "analytics" / "events.jsonl").size(), 1u);
    EXPECT_EQ(fs::status(folder.path / "analytics").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.path / "analytics" / "events.jsonl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// A settings "file" that is a folder, a FIFO nobody writes to, a huge file or one with a number
// beyond the double range: one warning, the defaults, and never a wait.
TEST_F(ServicesTest, ASettingsFileThatCannotBeReadKeepsTheDefaultsAndNeverBlocks) {
    TempFolder folder;
    const fs::path file = folder.path / "settings.json";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(file); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"huge", [&] { std::ofstream(file) << "{\"a\":\"" << std::string(2 << 20, 'x') << "\"}"; }},
        {"a number beyond the double range",
         [&] { std::ofstream(file) << R"({"analytics_enabled": false, "x": 1e400})"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make();
        EXPECT_EXIT(
            {
                ::alarm(5); // a read that blocks ends the child here
                Settings::reset();
                int warnings = 0;
                Log::setSink([&](LogLevel level, std::string_view) {
                    warnings += level == LogLevel::Warning;
                });
                Settings::loadFile(file);
                _exit(warnings == 1 && !Settings::has(analytics_settings::enabled) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(ServicesTest, ASocialDelayOutOfRangeKeepsTheDefault) {
    const struct {
        const char* value;
        double seconds;
    } cases[] = {{"2", 2},     {"0", 0},        {"nan", 0.5}, {"1e308", 0.5},
                 {"-1", 0.5},  {"61", 0.5},     {"inf", 0.5}, {"soon", 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Settings::set(analytics_settings::socialInitDelay, c.value);
        CapturedLog log;
        EXPECT_EQ(AnalyticsServices::socialInitDelayFromSettings(), c.seconds);
        EXPECT_EQ(log.warnings(), c.seconds == 0.5 ? 1 : 0);
    }
}

// Text from outside quoted in the log cannot end the line and forge the next one.
TEST_F(ServicesTest, ARefusedLinkCannotForgeALogLine) {
    std::string written;
    Log::setSink({}); // the real writer, into a pipe
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int saved = ::dup(2);
    ::dup2(fds[1], 2);
    UrlOpener::open("file:///x\n[error] forged\r\x1b[2Jline");
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fds[1]);
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) written.append(buf, std::size_t(n));
    ::close(fds[0]);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_EQ(written.find('\x1b'), std::string::npos);
    EXPECT_NE(written.find("\\n[error] forged\\r\\x1b"), std::string::npos) << written;
}

TEST_F(ServicesTest, SettingsFileIsReadAndABrokenOneKeepsTheDefaults) {
    TempFolder folder;
    std::ofstream(folder.path / "settings.json")
        << R"({"analytics_enabled": false, "social_init_delay_seconds": 0.25, "publisher_app_id": "123"})";
    Settings::loadFile(folder.path / "settings.json");
    // The fallbacks passed here and below differ from the values in the file, so a key that was
    // not read would show.
    EXPECT_FALSE(Settings::getBool(analytics_settings::enabled, true));
    EXPECT_DOUBLE_EQ(Settings::getDouble(analytics_settings::socialInitDelay, 0.5), 0.25);
    EXPECT_EQ(Settings::getString(analytics_settings::publisherAppId), "123");

    Settings::reset();
    CapturedLog log;
    // The string and the object are both left open, so parsing fails after the value has been
    // seen.
    std::ofstream(folder.path / "broken.json") << R"({"publisher_secret": "abc)";
    Settings::loadFile(folder.path / "broken.json");
    EXPECT_EQ(log.warnings(), 1);
    EXPECT_FALSE(Settings::has(analytics_settings::publisherSecret));
    // JSON parse errors can quote the text they stopped at, so the warning must not pass that on:
    // here it would reveal part of the secret.
    for (const auto& [level, line] : log.lines) EXPECT_EQ(line.find("abc"), std::string::npos);
    Settings::loadFile(folder.path / "missing.json");
    // A file that does not exist is the normal case and adds no warning, so the count stays at
    // one.
    EXPECT_EQ(log.warnings(), 1);
}

TEST_F(ServicesTest, ServiceKeysNeverReachTheLogs) {
    TempFolder folder;
    fs::path file = folder.path / "events.jsonl";
    const std::string devKey = "DEVKEYDEVKEYDEVKEY0022";
    const std::string token = "TOKENTOKEN12";
    const std::string secret = "SECRETSECRETSECRETSECRETSECRET32";
    // Set before the components are created, because they read the keys as they start up.
    Settings::set(analytics_settings::attributionDevKey, devKey);
    Settings::set(analytics_settings::measurementAppToken, token);
    Settings::set(analytics_settings::publisherSecret, secret);
    Settings::set(analytics_settings::publisherAppId, "123");
    CapturedLog log;
    AnalyticsServices::installLocal({file, 0.0});

    GameObject::create("Analytics").addComponent<AnalyticsController>();
    GameObject::create("Attribution").addComponent<AttributionController>();
    GameObject::create("Measurement").addComponent<MeasurementManager>();
    runSeconds(0.1);

    // A key could escape in three places: the file, the recorder that answers the drive command,
    // and the developer log. All three are searched.
    std::string written = readAll(file);
    std::string recorded = AnalyticsServices::eventsSince(0).dump();
    std::string developerLog;
    for (const auto& [level, line] : log.lines) developerLog += line + "\n";
    for (const auto& value : {devKey, token, secret}) {
        EXPECT_EQ(written.find(value), std::string::npos);
        EXPECT_EQ(recorded.find(value), std::string::npos);
        EXPECT_EQ(developerLog.find(value), std::string::npos);
    }
    // The set-up did happen, and says which keys were configured.
    auto init = events("publisher", "initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(textParam(init[0], "appId"), "123");
    // The event says whether a secret is set and never what it is, whereas the app id is reported
    // as it stands.
    EXPECT_EQ(textParam(init[0], "secretSet"), "yes");
    ASSERT_EQ(events("attribution", "init").size(), 1u);
    EXPECT_EQ(textParam(events("attribution", "init")[0], "developerKeySet"), "yes");
    EXPECT_EQ(events("attribution", "start").size(), 1u);
    auto measurement = events("measurement", "start");
    ASSERT_EQ(measurement.size(), 1u);
    EXPECT_EQ(textParam(measurement[0], "environment"), "production");
    EXPECT_EQ(textParam(measurement[0], "logLevel"), "info");
    EXPECT_EQ(intParam(measurement[0], "sendInBackground"), 1);
    EXPECT_FALSE(AttributionController::ADVERTISING_IDENTIFIER.empty());
}

TEST_F(ServicesTest, RegistrationOncePerInstallLoginOncePerProcess) {
    GameObject::create("Analytics").addComponent<AnalyticsController>();
    GameObject::create("Analytics").addComponent<AnalyticsController>(); // a later scene's copy
    engine->frame(1.0f / 60.0f);
    // Two components were created, yet the list holds one sequence, so the later copy sends
    // nothing of its own.
    EXPECT_EQ(names(events("publisher")),
              (std::vector<std::string>{"initialize", "set_user_id", "registration", "login"}));
    // This stored mark survives newProcess, and it is what keeps the registration event out of the
    // second launch below.
    EXPECT_EQ(PlayerPrefs::GetInt("QRVS_REGISTRATION"), 1);
    EXPECT_FALSE(Log::developerLogEnabled());

    newProcess();
    GameObject::create("Analytics").addComponent<AnalyticsController>();
    // No frame is run before this check, so the three events are sent while the component is being
    // added.
    EXPECT_EQ(names(events("publisher")),
              (std::vector<std::string>{"initialize", "set_user_id", "login"}));
}

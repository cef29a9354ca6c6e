#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace swish {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) /
               (std::string("swish_prefs_") + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        PlayerPrefs::Close();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Clock::useSystemClock();
        fs::remove_all(dir_);
    }
    PrefsOpenResult reopen() {
        PlayerPrefs::Close();
        return PlayerPrefs::Open(file_);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    const std::string hostileKey = "it's\"; DROP TABLE prefs; --";
    PlayerPrefs::SetInt("coins", INT_MIN);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", std::string("A\0na", 4));
    PlayerPrefs::SetString(hostileKey, "");

    ASSERT_TRUE(reopen().ok);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("A\0na", 4));
    ASSERT_TRUE(PlayerPrefs::HasKey(hostileKey));
    EXPECT_EQ(PlayerPrefs::Get(hostileKey)->type, PrefType::String);
    EXPECT_EQ(PlayerPrefs::Get("volume")->type, PrefType::Float);
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");

    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_FALSE(PlayerPrefs::Get("missing").has_value());
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTypeAndValueOnDisk) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetString("k", "five");
    PlayerPrefs::SetInt("zero", 0); // equal to an empty slot's value: must still be written

    ASSERT_TRUE(reopen().ok);
    EXPECT_EQ(PlayerPrefs::Get("k"), (PrefValue{PrefType::String, 0, 0, "five"}));
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("zero"));
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));

    ASSERT_TRUE(reopen().ok);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "c"}));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());

    ASSERT_TRUE(reopen().ok);
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, KeysAreSortedByteWise) {
    PlayerPrefs::OpenInMemory();
    for (const char* key : {"b", "aa", "C", "a", "_"}) PlayerPrefs::SetInt(key, 0);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"C", "_", "a", "aa", "b"}));
}

TEST_F(PlayerPrefsTest, WorksInMemoryBeforeOpenAndAfterClose) {
    PlayerPrefs::SetString("early", "x");
    EXPECT_EQ(PlayerPrefs::GetString("early"), "x");
    PlayerPrefs::Save(); // nothing to sync, must not fail
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

TEST_F(PlayerPrefsTest, CommittedBeforeTheCallReturnsSoACrashLosesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();

    EXPECT_EXIT(
        {
            PlayerPrefs::Open(file_);
            PlayerPrefs::SetInt("score", 42);
            PlayerPrefs::SetString("before", "changed");
            PlayerPrefs::DeleteKey("missing");
            std::abort(); // no Save, no Close, no destructors
        },
        ::testing::KilledBySignal(SIGABRT), "");

    // Nothing was checkpointed, so the values can only come from the log the child left.
    ASSERT_TRUE(fs::exists(fs::path(file_.string() + "-wal")));
    EXPECT_GT(fs::file_size(fs::path(file_.string() + "-wal")), 0u);
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("before"), "changed");
}

TEST_F(PlayerPrefsTest, SaveMovesTheLogIntoTheMainFile) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    PlayerPrefs::SetString("k", std::string(10000, 'x'));
    const fs::path wal(file_.string() + "-wal");
    ASSERT_GT(fs::file_size(wal), 0u);
    PlayerPrefs::Save();
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(PlayerPrefs::GetString("k").size(), 10000u);
}

// Each case leaves a file at the prefs path that must not be used as a store.
struct DamagedFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class DamagedFileTest : public PlayerPrefsTest,
                        public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file_);
    const std::string original = readFile(file_);
    writeFile(fs::path(file_.string() + "-wal"), "stale log");
    Clock::set(DateTime::fromCivil(2026, 12, 22, 10, 0, 0));

    const PrefsOpenResult result = PlayerPrefs::Open(file_);
    const fs::path kept = dir_ / "prefs.db.corrupt-20261222-100000";
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.recovered);
    EXPECT_EQ(result.keptAside, kept);
    EXPECT_NE(result.message.find(kept.string()), std::string::npos) << result.message;
    EXPECT_TRUE(readFile(kept) == original); // not EXPECT_EQ: a mismatch would dump the file
    EXPECT_EQ(readFile(fs::path(kept.string() + "-wal")), "stale log");

    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::SetInt("fresh", 1);
    const PrefsOpenResult again = reopen();
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"NotADatabase",
                        [](const fs::path& f) { writeFile(f, std::string(5000, 'g')); }},
        DamagedFileCase{"ForeignSchema",
                        [](const fs::path& f) { runSql(f, "CREATE TABLE scores(v INTEGER)"); }},
        DamagedFileCase{"MissingColumn",
                        [](const fs::path& f) {
                            runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER)");
                        }},
        DamagedFileCase{"Truncated",
                        [](const fs::path& f) {
                            runSql(f, "PRAGMA page_size=512; CREATE TABLE prefs(key TEXT PRIMARY "
                                      "KEY, type INTEGER, ivalue INTEGER, fvalue REAL, svalue "
                                      "TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                      "i + 1 FROM n WHERE i < 500) INSERT INTO prefs SELECT "
                                      "'key' || i, 2, NULL, NULL, hex(randomblob(40)) FROM n");
                            fs::resize_file(f, fs::file_size(f) / 2);
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, SecondDamageInTheSameSecondGetsACounter) {
    Clock::set(DateTime::fromCivil(2026, 12, 22, 10, 0, 0));
    writeFile(file_, "garbage one");
    ASSERT_TRUE(PlayerPrefs::Open(file_).recovered);
    PlayerPrefs::Close();
    writeFile(file_, "garbage two");

    const PrefsOpenResult result = PlayerPrefs::Open(file_);
    EXPECT_EQ(result.keptAside, dir_ / "prefs.db.corrupt-20261222-100000-2");
    EXPECT_EQ(readFile(dir_ / "prefs.db.corrupt-20261222-100000"), "garbage one");
    EXPECT_EQ(readFile(result.keptAside), "garbage two");
}

TEST_F(PlayerPrefsTest, UnwritableFolderFallsBackToMemory) {
    writeFile(dir_ / "blocker", "a file where a folder should be");
    const fs::path file = dir_ / "blocker" / "prefs.db";

    const PrefsOpenResult result = PlayerPrefs::Open(file);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
    PlayerPrefs::SetInt("k", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
}

// The child caps its file size so the log cannot grow: the failing writes must not throw, must
// be reported once, must keep their values in memory, and Save() must write them out once the
// disk has room again.
TEST_F(PlayerPrefsTest, FailedWritesAreReportedOnceAndWrittenOnSave) {
    const std::string big(1 << 20, 'b');
    EXPECT_EXIT(
        {
            int errorLines = 0;
            Log::setSink([&](LogLevel level, std::string_view line) {
                if (level == LogLevel::Error && line.find("could not") != line.npos) ++errorLines;
            });
            PlayerPrefs::Open(file_);
            PlayerPrefs::SetInt("small", 1);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit original{};
            getrlimit(RLIMIT_FSIZE, &original);
            rlimit capped = original;
            capped.rlim_cur = 256 * 1024;
            setrlimit(RLIMIT_FSIZE, &capped);
            PlayerPrefs::SetString("big", big);
            PlayerPrefs::SetString("big2", big);
            const bool kept = PlayerPrefs::GetString("big") == big && PlayerPrefs::HasKey("big2");
            setrlimit(RLIMIT_FSIZE, &original);
            PlayerPrefs::DeleteKey("big2");
            PlayerPrefs::Save();
            _exit(errorLines == 1 && kept ? 0 : 10 + errorLines);
        },
        ::testing::ExitedWithCode(0), "");

    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    EXPECT_EQ(PlayerPrefs::GetInt("small"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
    EXPECT_FALSE(PlayerPrefs::HasKey("big2"));
}

} // namespace
} // namespace swish

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "sync_recording_vfs.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace swish {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& content) {
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // when the function returns.
    std::ofstream(p, std::ios::binary) << content;
}

// Works on the file through its own connection, without PlayerPrefs. The ASSERT macros need a
// function that returns void, and a failure leaves this function only, not the test that called
// it.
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
        // The test name and process id keep tests running in parallel apart. The name of a
        // parameterised test contains a slash, which makes this a nested path and is why
        // create_directories is used.
        dir_ = fs::path(::testing::TempDir()) /
               (std::string("swish_prefs_") + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        PlayerPrefs::Close();
    }
    void TearDown() override {
        // Closed before the folder is removed, so no open store is left pointing at deleted files.
        // The clock is put back because some tests freeze it.
        PlayerPrefs::Close();
        Clock::useSystemClock();
        fs::remove_all(dir_);
    }
    // Closing discards the values in memory, so whatever is read after this call came from the
    // file.
    PrefsOpenResult reopen() {
        PlayerPrefs::Close();
        return PlayerPrefs::Open(file_);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    // Quotes, a semicolon and a comment mark must all be stored as plain key text and not become
    // part of a statement.
    const std::string hostileKey = "it's\"; DROP TABLE prefs; --";
    PlayerPrefs::SetInt("coins", INT_MIN);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // The length is given because the text has a zero byte inside, where a plain literal would
    // end.
    PlayerPrefs::SetString("name", std::string("A\0na", 4));
    PlayerPrefs::SetString(hostileKey, "");

    ASSERT_TRUE(reopen().ok);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("A\0na", 4));
    // An assertion rather than an expectation, since the next line dereferences the optional that
    // Get returns.
    ASSERT_TRUE(PlayerPrefs::HasKey(hostileKey));
    EXPECT_EQ(PlayerPrefs::Get(hostileKey)->type, PrefType::String);
    EXPECT_EQ(PlayerPrefs::Get("volume")->type, PrefType::Float);
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");

    // A read never converts between types: the text "7" is not parsed as an int, and the int 3 is
    // not widened to a float.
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
    // The whole value is compared, so the 5 stored earlier must be gone from the int part as well.
    EXPECT_EQ(PlayerPrefs::Get("k"), (PrefValue{PrefType::String, 0, 0, "five"}));
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("zero"));
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that was never set must do no harm.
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
    // Upper case sorts before the underscore, the underscore before lower case, and a shorter key
    // before a longer one that starts with it.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"C", "_", "a", "aa", "b"}));
}

TEST_F(PlayerPrefsTest, WorksInMemoryBeforeOpenAndAfterClose) {
    // The fixture has only closed the store and this test never opens a file, so the value lives
    // in memory until Close() drops it.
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
    // Closed before the child process starts, because an open SQLite connection must not be
    // carried across a fork. The saved value also gives the child something to overwrite.
    PlayerPrefs::Close();

    // The block runs in a child, and abort() ends it without unwinding. Only what each call had
    // already committed can reach the parent.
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
    // Large enough to spill over several pages, so the log certainly holds data before Save()
    // empties it.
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
    // Receives the prefs path and has to leave a file there.
    std::function<void(const fs::path&)> make;
};

class DamagedFileTest : public PlayerPrefsTest,
                        public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file_);
    // Read after the damage is done and before the store is opened, to compare with the copy that
    // is kept.
    const std::string original = readFile(file_);
    // The log must move together with its database. Left behind, it would sit beside the new file
    // under the name SQLite expects for that file's own log.
    writeFile(fs::path(file_.string() + "-wal"), "stale log");
    // Freezes the clock so that the time stamp in the kept file's name can be spelled out below.
    Clock::set(DateTime::fromCivil(2026, 12, 22, 10, 0, 0));

    const PrefsOpenResult result = PlayerPrefs::Open(file_);
    const fs::path kept = dir_ / "prefs.db.corrupt-20261222-100000";
    // Both flags are set: damage was found, and the new store is still usable and on disk.
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.recovered);
    EXPECT_EQ(result.keptAside, kept);
    EXPECT_NE(result.message.find(kept.string()), std::string::npos) << result.message;
    EXPECT_TRUE(readFile(kept) == original); // not EXPECT_EQ: a mismatch would dump the file
    EXPECT_EQ(readFile(fs::path(kept.string() + "-wal")), "stale log");

    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::SetInt("fresh", 1);
    // A second open shows that the replacement is a valid store and isn't set aside in its turn.
    const PrefsOpenResult again = reopen();
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"Empty", [](const fs::path& f) { writeFile(f, ""); }},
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
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayerPrefsTest, SecondDamageInTheSameSecondGetsACounter) {
    // With the clock standing still both damaged files would get the same name. The second gets
    // "-2", and the first one kept must not be overwritten.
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
    // A plain file in the place of a folder makes the path unusable even for root, whom permission
    // bits would not stop.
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
            const long failuresBefore = PlayerPrefs::WriteFailures();
            PlayerPrefs::SetString("big", big);
            PlayerPrefs::SetString("big2", big);
            const bool kept = PlayerPrefs::GetString("big") == big && PlayerPrefs::HasKey("big2") &&
                              PlayerPrefs::WriteFailures() == failuresBefore + 2 &&
                              PlayerPrefs::HasUnsavedChanges();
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

// Other local users must not read the player's data, whatever the umask: the folders made for
// it are 0700, the store and its log and shared index 0600.
TEST_F(PlayerPrefsTest, TheStoreAndItsFoldersArePrivateUnderAnyUmask) {
    const mode_t old = ::umask(0);
    const fs::path file = dir_ / "a" / "b" / "prefs.db";
    const bool opened = PlayerPrefs::Open(file).ok;
    PlayerPrefs::SetInt("k", 1);
    ::umask(old);
    ASSERT_TRUE(opened);
    auto mode = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(dir_ / "a"), 0700);
    EXPECT_EQ(mode(dir_ / "a" / "b"), 0700);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(mode(file.string() + suffix), 0600) << suffix;
}

// ---- batches --------------------------------------------------------------------------------

// What another connection finds committed in the file: the int under `key`, or -1 without one.
int committedInt(const fs::path& file, const char* key) {
    // A separate read-only connection sees committed data only, so an open batch is invisible to
    // it. If the file or table can't be read the result is -1 as well, and finalizing or closing a
    // null handle does nothing.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
        SQLITE_OK) {
        // SQLITE_STATIC makes no copy of the key, which is fine here because it outlives the
        // statement.
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

std::vector<int> committedInts(const fs::path& file, std::initializer_list<const char*> keys) {
    std::vector<int> values;
    for (const char* key : keys) values.push_back(committedInt(file, key));
    return values;
}

// Commits in the log since the last Save(): one frame per page a commit wrote.
long logFrames(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(file.string() + "-wal"), ec);
    // The log has a 32-byte header, then a 24-byte header and one page per frame, with pages taken
    // as 4096 bytes. One frame makes 32 + 4120 = 4152 bytes and gives 1. A missing log, or one
    // emptied by Save(), gives 0.
    return ec || size < 32 ? 0 : long((size - 32) / (24 + 4096));
}

// Without a sync of the log a commit sits in the system's cache, where a power cut drops it. The
// first commit into an empty log also writes and syncs its header, so the counts start after one.
TEST_F(PlayerPrefsTest, AWriteOrABatchIsSyncedToTheDiskBeforeItReturns) {
    // Created before Open() so that the store's files are opened with the recording in place.
    test::SyncRecordingVfs vfs;
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    PlayerPrefs::SetInt("start", 1);
    int before = test::SyncRecordingVfs::logSyncs();
    PlayerPrefs::SetInt("level", 1);
    // Serves as the yardstick for the batch below, so the test doesn't depend on how many syncs a
    // commit takes.
    const int oneWrite = test::SyncRecordingVfs::logSyncs() - before;
    EXPECT_GE(oneWrite, 1) << "the write returned before its commit was synced";

    before = test::SyncRecordingVfs::logSyncs();
    {
        // Nothing calls commit() here; leaving the scope has to write the batch, and the count is
        // read again only after that.
        PrefsBatch batch;
        for (const char* key : {"level", "cards", "coins"}) PlayerPrefs::SetInt(key, 2);
        EXPECT_EQ(test::SyncRecordingVfs::logSyncs(), before) << "nothing synced inside a batch";
    }
    EXPECT_EQ(test::SyncRecordingVfs::logSyncs() - before, oneWrite)
        << "a batch syncs as one write";
    // The recorder is local to this test and is gone by the time TearDown runs, so the store has
    // to be closed while it still exists.
    PlayerPrefs::Close();
}

struct BatchCase {
    const char* name;
    bool nested; // the middle write goes through a batch of its own inside the outer one
};

class BatchTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, ReachesTheFileWholeInOneCommit) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    PlayerPrefs::SetInt("solo", 1);
    // The key is stored first and the log emptied, so the write measured next changes an existing
    // row, just as the batch does.
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("solo", 2);
    const long oneWrite = logFrames(file_);
    ASSERT_GT(oneWrite, 0);
    for (const char* key : {"level", "cards", "coins"}) PlayerPrefs::SetInt(key, 1);
    // Empties the log again, so the frames counted at the end belong to the batch alone.
    PlayerPrefs::Save();

    {
        PrefsBatch batch;
        PlayerPrefs::SetInt("level", 2);
        if (GetParam().nested) {
            PrefsBatch inner;
            PlayerPrefs::SetInt("cards", 2);
            // The inner commit reports success, yet the file must still show the old values: only
            // the end of the outer batch writes.
            EXPECT_TRUE(inner.commit());
        } else {
            PlayerPrefs::SetInt("cards", 2);
        }
        EXPECT_EQ(committedInts(file_, {"level", "cards", "coins"}), (std::vector<int>{1, 1, 1}));
        PlayerPrefs::SetInt("coins", 2);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2) << "memory has the value at once";
        EXPECT_EQ(committedInts(file_, {"level", "cards", "coins"}), (std::vector<int>{1, 1, 1}));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(committedInts(file_, {"level", "cards", "coins"}), (std::vector<int>{2, 2, 2}));
    // The changed rows are small and share a page, so one commit logs as many frames as a single
    // write. Three separate commits would log more.
    EXPECT_EQ(logFrames(file_), oneWrite) << "three changed keys, one commit";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BatchTest,
                         ::testing::Values(BatchCase{"Flat", false}, BatchCase{"Nested", true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayerPrefsTest, CrashInsideABatchLeavesAllTheOldValues) {
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    for (const char* key : {"level", "cards"}) PlayerPrefs::SetInt(key, 1);
    // As in the other crash test, no connection may be open when the child is started.
    PlayerPrefs::Close();

    // The child dies with the batch still open, so neither commit() nor the destructor runs. The
    // parent must then find both old values and not a mixture.
    EXPECT_EXIT(
        {
            PlayerPrefs::Open(file_);
            PrefsBatch batch;
            PlayerPrefs::SetInt("level", 2);
            PlayerPrefs::SetInt("cards", 2);
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");

    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("cards"), 1);
}

struct FailedBatchCase {
    const char* name;
    std::size_t bigValue; // bytes; above the page cache the write itself fails, below it the commit
};

class FailedBatchTest : public PlayerPrefsTest,
                        public ::testing::WithParamInterface<FailedBatchCase> {};

// The child caps its file size so the batch cannot reach the log.
TEST_P(FailedBatchTest, RollsBackReportsAndIsWrittenWholeOnSave) {
    const std::size_t bigSize = GetParam().bigValue;
    // The child checks four things while the limit holds: the batch reports failure, a single
    // error is logged, memory has the new values, and the file has the old ones. Then it lifts the
    // limit, and Save() must bring the whole batch to the file. It exits with 0 only if no check
    // failed.
    EXPECT_EXIT(
        {
            std::ostringstream failures;
            auto check = [&](bool ok, const char* what) {
                // Failures are collected instead of ending the child at once, so a single run
                // prints all of them on the error stream.
                if (!ok) failures << "failed: " << what << "\n";
            };
            int errorLines = 0;
            Log::setSink([&](LogLevel level, std::string_view) {
                if (level == LogLevel::Error) ++errorLines;
            });
            PlayerPrefs::Open(file_);
            PlayerPrefs::SetInt("level", 1);
            PlayerPrefs::SetInt("cards", 1);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit original{};
            getrlimit(RLIMIT_FSIZE, &original);
            rlimit capped = original;
            capped.rlim_cur = 256 * 1024;
            setrlimit(RLIMIT_FSIZE, &capped);
            bool committed = true;
            {
                PrefsBatch batch;
                PlayerPrefs::SetInt("level", 2);
                PlayerPrefs::SetString("big", std::string(bigSize, 'b'));
                PlayerPrefs::SetInt("cards", 2);
                committed = batch.commit();
            }
            check(!committed, "the batch reports the failure");
            check(errorLines == 1, "one error line");
            check(PlayerPrefs::GetInt("cards") == 2, "memory keeps the new values");
            check(PlayerPrefs::HasUnsavedChanges(), "the changes are flagged as unsaved");
            check(committedInts(file_, {"level", "cards"}) == std::vector<int>{1, 1},
                  "the file keeps every old value");
            setrlimit(RLIMIT_FSIZE, &original);
            check(PlayerPrefs::Save(), "Save writes them once there is room");
            check(committedInts(file_, {"level", "cards"}) == std::vector<int>{2, 2},
                  "the file has every new value");
            std::cerr << failures.str();
            _exit(failures.str().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Both sizes, 1 MiB and 6 MiB, are above the 256 KiB limit, so neither batch can fit. They differ
// only in the step at which the write breaks.
INSTANTIATE_TEST_SUITE_P(Where, FailedBatchTest,
                         ::testing::Values(FailedBatchCase{"AtCommit", 1 << 20},
                                           FailedBatchCase{"MidBatch", 6 << 20}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- a store that can be read but not written ----------------------------------------------

constexpr uid_t kUnprivileged = 65534;

// File modes bind root only after it has given up its rights: the process that opens the store
// does so when it runs as root.
bool actAsUnprivileged() {
    if (geteuid() != 0) return true;
    // The order matters: once the user id has been given up, the process has no right left to
    // change its groups.
    return setgroups(0, nullptr) == 0 && setgid(kUnprivileged) == 0 &&
           setuid(kUnprivileged) == 0;
}

// Whether a child can give up root here (a container may forbid it).
bool modesCanBind() {
    // Tried in a child because a process that has given up root cannot take it back, and the
    // parent still needs its rights. A failed fork gives a negative id and counts as no.
    const pid_t child = fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    if (child == 0) _exit(actAsUnprivileged() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct ReadOnlyCase {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool crashBeforeCheckpoint; // the last values live only in the log the crash left
};

class ReadOnlyStoreTest : public PlayerPrefsTest,
                          public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    void TearDown() override {
        std::error_code ec;
        // Entries can't be removed from a folder without write permission, so the owner's rights
        // come back before the base class deletes it. Errors are ignored so that the clean-up
        // always goes on.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        PlayerPrefsTest::TearDown();
    }
};

TEST_P(ReadOnlyStoreTest, PlaysOnWithTheStoredValuesAndSaysTheyCannotBeSaved) {
    if (!modesCanBind()) GTEST_SKIP() << "cannot give up root here, so file modes bind nothing";
    const ReadOnlyCase& c = GetParam();
    const std::string profile = R"({"Cash":"98765","Played":"41","Tutorial":"1"})";
    ASSERT_TRUE(PlayerPrefs::Open(file_).ok);
    PlayerPrefs::SetString("userDataLocal", profile);
    PlayerPrefs::SetInt("MATCH_COUNT", 41);
    PlayerPrefs::Close();
    if (c.crashBeforeCheckpoint) {
        // Leaves the value 42 in the log only, so a reader that looks at the main file alone would
        // still find 41.
        EXPECT_EXIT(
            {
                PlayerPrefs::Open(file_);
                PlayerPrefs::SetInt("MATCH_COUNT", 42);
                std::abort();
            },
            ::testing::KilledBySignal(SIGABRT), "");
    }
    // Taken after any crash and before the read-only open, for the byte comparison at the end.
    const std::string before = readFile(file_);
    // The log and its shared-memory file get the same mode as the database, as far as they exist.
    for (const fs::path& p : {file_, fs::path(file_.string() + "-wal"),
                              fs::path(file_.string() + "-shm")})
        if (fs::exists(p)) {
            ASSERT_EQ(chmod(p.c_str(), c.fileMode), 0);
        }
    ASSERT_EQ(chmod(dir_.c_str(), c.folderMode), 0);
    const int matches = c.crashBeforeCheckpoint ? 42 : 41;

    // Only the child gives up its rights, so the parent can still restore and delete the folder.
    // Exit code 3 means the rights could not be dropped. Inside, the stored values must be
    // readable and later changes must hold in memory, but neither the batch nor Save() may report
    // success. The open message is printed as well, so the verdict searches for "failed" instead
    // of expecting empty output.
    EXPECT_EXIT(
        {
            std::ostringstream failures;
            auto check = [&](bool ok, const char* what) {
                if (!ok) failures << "failed: " << what << "\n";
            };
            if (!actAsUnprivileged()) _exit(3);
            std::vector<std::string> storeLog;
            Log::setSink([&](LogLevel, std::string_view line) { storeLog.emplace_back(line); });

            const PrefsOpenResult opened = PlayerPrefs::Open(file_);
            failures << "message: " << opened.message << "\n";
            check(opened.readOnly && !opened.ok, "opened read-only");
            check(PlayerPrefs::IsReadOnly(), "the read-only flag is up");
            check(opened.message.find("progress cannot be saved") != std::string::npos,
                  "the message says progress cannot be saved");
            check(PlayerPrefs::GetString("userDataLocal") == profile, "the stored profile is read");
            check(PlayerPrefs::GetInt("MATCH_COUNT") == matches, "the newest value is read");
            check(!PlayerPrefs::HasUnsavedChanges(), "nothing unsaved before a change");

            PlayerPrefs::SetInt("MATCH_COUNT", 50);
            {
                PrefsBatch batch;
                PlayerPrefs::SetString("userDataLocal", "{}");
                PlayerPrefs::DeleteKey("MATCH_COUNT");
                check(!batch.commit(), "a batch does not claim to have saved");
            }
            check(PlayerPrefs::GetString("userDataLocal") == "{}", "play goes on in memory");
            check(PlayerPrefs::HasUnsavedChanges(), "the unsaved changes are flagged");
            check(!PlayerPrefs::Save(), "Save does not claim to have saved");
            check(storeLog.empty(), "the changes log nothing more than the open message");
            std::cerr << failures.str();
            _exit(failures.str().find("failed") == std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Holds for the crash row too: the newer value is read from the log without being folded into
    // the main file.
    EXPECT_TRUE(readFile(file_) == before) << "the store file was changed";
}

// FolderOnly leaves the file itself writable. The store still counts as read-only, because SQLite
// needs to create its log files in the folder.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReadOnlyStoreTest,
    ::testing::Values(ReadOnlyCase{"FileAndFolder", 0555, 0444, false},
                      ReadOnlyCase{"FileOnly", 0777, 0444, false},
                      ReadOnlyCase{"FolderOnly", 0555, 0666, false},
                      ReadOnlyCase{"FolderWithACrashLog", 0555, 0444, true}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace swish

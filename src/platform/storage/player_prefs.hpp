#pragma once
#include "platform/storage/pref_value.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace swish {

struct PrefsOpenResult {
    bool ok = false;        // false: running on memory only, nothing will be kept
    bool readOnly = false;  // the file could be read but not written: its values are in use
    bool recovered = false; // the old file was damaged and has been kept aside
    std::string message;    // empty when all went well; the caller logs or shows it
    std::filesystem::path keptAside;
};

// The preference store of int, float and string values by key. Reads come from memory; every
// Set or Delete is also committed and synced to the disk before it returns (inside a
// PrefsBatch: when the outermost batch ends), so neither quitting without Save() nor a power
// cut loses it. Until Open (and after Close) it is a plain in-memory store. Main thread only.
// Failures never reach the caller as errors: they are logged once, the value stays in memory,
// and HasUnsavedChanges() says so.
class PlayerPrefs {
public:
    // Opens (creating when needed) the store at `file`. Values set before the call are dropped
    // in favour of the file's. A damaged file is kept aside and replaced by a fresh store. A
    // file that cannot be written is read and used, and nothing more is written to it.
    static PrefsOpenResult Open(const std::filesystem::path& file);
    static void OpenInMemory();
    static void Close();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A key holding another type reads as `def`.
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Moves the log into the main file (and rewrites the file if an earlier write failed).
    // False when some value is still only in memory.
    static bool Save();

    // The store in use was found read-only: its values are served, changes stay in memory.
    static bool IsReadOnly();
    // A change made since Open has not reached the file (read-only store, unusable file, or a
    // failed write not yet repaired by Save()).
    static bool HasUnsavedChanges();
    // Writes to the file that failed since the process started (a full disk, an I/O error), and
    // what the last one said: a caller can tell whether its own action reached the disk.
    static long WriteFailures();
    static std::string LastWriteError();

    // Called after each commit that reached the file (a write outside a batch, or a batch's
    // end), so a test can stop the process between two commits; none by default.
    static void SetCommitListener(std::function<void()> listener);
    static bool HasCommitListener();

    static std::vector<std::string> Keys(); // sorted
    static std::optional<PrefValue> Get(const std::string& key);
};

// Makes the writes of one action a single commit: from construction to commit() (or the end of
// the scope) every Set and Delete is applied in memory at once but reaches the file only as a
// whole, so a crash or a failed write leaves the file with all the old values. A batch begun
// inside another joins it; the outermost one commits.
class PrefsBatch {
public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

    // Ends this batch now. True when its writes are on the disk (or there is no file to write);
    // a batch inside another only says that nothing has failed so far. A failure is logged,
    // the file keeps the old values and Save() writes the new ones out later.
    bool commit();

private:
    long generation_;
    bool open_ = true;
};

} // namespace swish

#pragma once
#include "platform/storage/pref_value.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace swish {

struct PrefsOpenResult {
    bool ok = false;        // false: running on memory only, nothing will be kept
    bool recovered = false; // the old file was damaged and has been kept aside
    std::string message;    // empty when all went well; the caller logs or shows it
    std::filesystem::path keptAside;
};

// The preference store of int, float and string values by key. Reads come from memory; every
// Set or Delete is also committed to the file before it returns, so quitting without Save()
// loses nothing. Until Open (and after Close) it is a plain in-memory store. Main thread only.
// Failures never reach the caller: they are logged once and the value stays in memory.
class PlayerPrefs {
public:
    // Opens (creating when needed) the store at `file`. Values set before the call are dropped
    // in favour of the file's. A damaged file is kept aside and replaced by a fresh store.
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
    // Syncs everything to the disk (and rewrites the file if an earlier write failed).
    static void Save();

    static std::vector<std::string> Keys(); // sorted
    static std::optional<PrefValue> Get(const std::string& key);
};

} // namespace swish

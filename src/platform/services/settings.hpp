#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace swish {

// Build and run settings: a flat key/value table read once from <data>/settings.json, with
// defaults for every key nobody configured. Values are kept in memory only; secret values (service
// keys) are never written to the log by this class or by the providers that read them.
class Settings {
public:
    // Reads a JSON object of strings, numbers and booleans. A missing file is normal (defaults
    // stay); a broken one is reported with one warning that names the file but not its contents.
    static void loadFile(const std::filesystem::path& file);
    // The same from the file's text; `file` names it in the warnings.
    static void loadText(std::string_view text, const std::string& file);
    static void reset(); // forget everything set or loaded (tests)

    static void set(const std::string& key, const std::string& value);
    static bool has(const std::string& key);
    static std::string getString(const std::string& key, const std::string& def = "");
    static bool getBool(const std::string& key, bool def);
    static double getDouble(const std::string& key, double def);

private:
    static std::map<std::string, std::string>& values();
};

} // namespace swish

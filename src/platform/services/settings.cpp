#include "platform/services/settings.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/json_text.hpp"
#include "platform/storage/text_file.hpp"

#include <charconv>

namespace swish {

// Built on first use, so settings can be read even while other static objects are being
// constructed.
std::map<std::string, std::string>& Settings::values() {
    static std::map<std::string, std::string> table;
    return table;
}

void Settings::loadFile(const std::filesystem::path& file) {
    // Far more than any settings file needs, and little enough to read at every start.
    constexpr std::size_t kMaxBytes = 1 << 20;
    const TextFileRead read = readTextFile(file, kMaxBytes);
    if (read.status == TextFileRead::Status::Missing) return;
    if (read.status == TextFileRead::Status::Refused) {
        Log::warn("settings file {} {}; using the default settings", file.string(), read.reason);
        return;
    }
    loadText(read.text, file.string());
}

void Settings::loadText(std::string_view text, const std::string& file) {
    nlohmann::ordered_json doc;
    JsonFault fault;
    if (!parseJsonText(text, doc, fault) || !doc.is_object()) {
        Log::warn("settings file {} is not a JSON object; using the default settings", file);
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            set(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            set(key, value.get<bool>() ? "true" : "false");
        } else if (value.is_number()) {
            set(key, value.dump());
        } else {
            Log::warn("settings file {}: value of \"{}\" is not text, a number or true/false; "
                      "ignored",
                      file, key);
        }
    }
}

void Settings::reset() { values().clear(); }

void Settings::set(const std::string& key, const std::string& value) { values()[key] = value; }

bool Settings::has(const std::string& key) { return values().count(key) > 0; }

std::string Settings::getString(const std::string& key, const std::string& def) {
    auto it = values().find(key);
    return it == values().end() ? def : it->second;
}

// The match is exact: "True" or "yes" gives the default. A JSON 1 is stored as "1" and so reads as
// true.
bool Settings::getBool(const std::string& key, bool def) {
    auto it = values().find(key);
    if (it == values().end()) return def;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return def;
}

double Settings::getDouble(const std::string& key, double def) {
    auto it = values().find(key);
    if (it == values().end()) return def;
    double out = def;
    const auto& text = it->second;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number: "0.5x" gives the default, and so does "+1", since
    // from_chars takes no plus sign.
    if (err != std::errc{} || end != text.data() + text.size()) return def;
    return out;
}

} // namespace swish

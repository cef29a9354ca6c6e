/*
 * Reads cloud texts as numbers and runs the in-memory store, where lookups and simulated remote
 * changes share one map.
 */
#include "platform/services/cloud_store.hpp"

#include "platform/text/number_format.hpp"

#include <charconv>

namespace swish {

std::optional<float> CloudEntry::asFloat() const {
    auto v = parseFloatInvariant(value);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int> CloudEntry::asInt() const {
    int out = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // from_chars takes no leading plus, so "+12" is read from the 1 on.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    // from_chars stops at the first character that does not fit, so "12px" is caught by end !=
    // last.
    if (ec != std::errc{} || end != last || first == last) return std::nullopt;
    return out;
}

std::optional<std::string> TestCloudStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void TestCloudStore::raiseExternalChange(const CloudChange& change) {
    // Stored before the callback runs, so a handler that reads the store back sees the new values.
    // For a repeated key the last entry wins.
    for (const auto& e : change.entries) values_[e.key] = e.value;
    if (onExternalChange) onExternalChange(change);
}

} // namespace swish

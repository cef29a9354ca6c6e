#include "platform/storage/json_text.hpp"

#include <fmt/format.h>

namespace swish {
namespace {

using Json = nlohmann::ordered_json;

// Follows the keys and indices as the parser reads, so that a fault can say where it is.
class PathTracker {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    JsonFault fault;

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(number_integer_t) { return value(); }
    bool number_unsigned(number_unsigned_t) { return value(); }
    bool number_float(number_float_t, const string_t&) { return value(); }
    bool string(string_t&) { return value(); }
    bool binary(binary_t&) { return value(); }
    bool start_object(std::size_t) {
        frames_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& k) {
        frames_.back().key = k;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        frames_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t byte, const std::string& token,
                     const nlohmann::detail::exception& e) {
        fault.byte = byte;
        fault.message = e.what();
        fault.numberOutOfRange = dynamic_cast<const nlohmann::detail::out_of_range*>(&e) != nullptr;
        fault.token = token;
        for (const Frame& f : frames_)
            fault.path.push_back(f.array ? "[" + std::to_string(f.index) + "]" : f.key);
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };
    std::vector<Frame> frames_;

    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool close() {
        frames_.pop_back();
        return value();
    }
};

// The first byte at which the text nests deeper than the limit, or npos. Brackets inside
// strings do not count.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool parseJsonText(std::string_view text, Json& out, JsonFault& fault) {
    fault = {};
    if (const std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
        fault.byte = at + 1;
        fault.message = fmt::format("nested more than {} levels deep", kMaxJsonDepth);
        return false;
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        out = std::move(parsed);
        return true;
    }
    PathTracker tracker;
    Json::sax_parse(text, &tracker);
    fault = std::move(tracker.fault);
    if (fault.message.empty()) fault.message = "not valid JSON";
    return false;
}

} // namespace swish

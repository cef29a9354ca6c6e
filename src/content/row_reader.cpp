#include "content/row_reader.hpp"

#include "platform/storage/json_text.hpp"
#include "platform/storage/text_file.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

std::optional<std::string> readContentFile(const std::filesystem::path& path,
                                           std::vector<ContentError>& errors) {
    // Our largest table is a few tens of kilobytes.
    constexpr std::size_t kMaxBytes = 16u << 20;
    TextFileRead read = readTextFile(path, kMaxBytes);
    if (read.status == TextFileRead::Status::Ok) return std::move(read.text);
    const std::string why = read.status == TextFileRead::Status::Missing
                                ? "missing or unreadable"
                                : read.reason;
    errors.push_back({path.filename().string(), -1, "", "cannot open " + path.string() + " (" +
                                                            why + ")"});
    return std::nullopt;
}

std::optional<Json> parseJsonDocument(const std::string& text, const std::string& file,
                                      std::vector<ContentError>& errors) {
    Json doc;
    JsonFault fault;
    if (!parseJsonText(text, doc, fault)) {
        if (!fault.numberOutOfRange) {
            errors.push_back({file, -1, "", "expected JSON text (" + fault.message + ")"});
            return std::nullopt;
        }
        // A table is {"rows": [{...}, ...]}: the path's second step is the row, the rest the
        // field in it.
        ContentError error{file, -1, "", "expected a number from -1.8e308 to 1.8e308, found " +
                                             fault.token};
        const auto& path = fault.path;
        std::size_t fieldFrom = 0;
        if (path.size() >= 2 && path[1].size() > 2 && path[1].size() < 11 && path[1][0] == '[') {
            error.row = std::stoi(path[1].substr(1));
            fieldFrom = 2;
        }
        for (std::size_t i = fieldFrom; i < path.size(); ++i)
            error.field += (error.field.empty() || path[i].rfind('[', 0) == 0 ? "" : ".") + path[i];
        errors.push_back(std::move(error));
        return std::nullopt;
    }
    if (!doc.is_object()) {
        errors.push_back({file, -1, "", "expected a JSON object at the top, found " +
                                            RowReader::describe(doc)});
        return std::nullopt;
    }
    return doc;
}

// The pointer leads into `doc`, so the document must outlive its use. An empty array is accepted
// and gives a table with no rows.
const Json* requireArray(const Json& doc, const char* key, const std::string& file,
                         std::vector<ContentError>& errors) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        errors.push_back({file, -1, key, "expected a list of rows, the field is missing"});
        return nullptr;
    }
    if (!it->is_array()) {
        errors.push_back({file, -1, key, "expected a list of rows, found " +
                                             RowReader::describe(*it)});
        return nullptr;
    }
    return &*it;
}

// Keeps references to the row and the error list, so both must outlive the reader. A row that is
// not an object fails at once, without any field being marked as failed.
RowReader::RowReader(const Json& row, std::string file, int index,
                     std::vector<ContentError>& errors)
    : row_(row), file_(std::move(file)), index_(index), errors_(errors) {
    if (!row_.is_object()) {
        ok_ = false;
        errors_.push_back({file_, index_, "", "expected an object, found " + describe(row_)});
    }
}

std::string RowReader::describe(const Json& value) {
    std::string text = value.dump();
    // Keeps messages short: a dump of 41 characters or more becomes its first 37 plus three dots,
    // 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
}

// An empty message marks the field as failed without adding an error; records() uses this when a
// nested reader has reported the details. The prefix appears only in the reported name, while
// `failed_` keeps the plain name that fieldOk() looks up.
void RowReader::fail(const std::string& field, const std::string& message) {
    ok_ = false;
    failed_.insert(field);
    if (!message.empty()) errors_.push_back({file_, index_, prefix_ + field, message});
}

// A null result means there is nothing left to do: the field is absent and, unless optional,
// already reported. A field written as JSON null does count as present, so it fails the caller's
// type check even when optional.
const Json* RowReader::find(const char* field, Need need) {
    // The constructor has already reported a row that is not an object.
    if (!row_.is_object()) return nullptr;
    auto it = row_.find(field);
    if (it == row_.end()) {
        if (need != Need::Optional) fail(field, "expected a value, the field is missing");
        return nullptr;
    }
    return &*it;
}

namespace {
template <class T>
std::string rangeText(std::optional<T> min, std::optional<T> max) {
    auto num = [](T v) {
        if constexpr (std::is_floating_point_v<T>) {
            // to_string writes six decimals, so 0.25 gives "0.250000" and is trimmed to "0.25".
            // For 40 the trimming stops at the point, leaving "40." and then "40", so zeros before
            // the point survive.
            std::string s = std::to_string(v);
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
            return s;
        } else {
            return std::to_string(v);
        }
    };
    if (min && max) return " from " + num(*min) + " to " + num(*max);
    if (min) return " of at least " + num(*min);
    if (max) return " of at most " + num(*max);
    return "";
}
} // namespace

void RowReader::integer(const char* field, int& out, std::optional<int> min,
                        std::optional<int> max, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    const std::string expected = "expected an integer" + rangeText(min, max);
    // A number written with a fraction part, even 3.0, is not an integer to the JSON library and
    // is refused.
    if (!v->is_number_integer()) return fail(field, expected + ", found " + describe(*v));
    // Read in a wider type so that 3000000000 is seen as too large before the cast to int.
    const auto n = v->get<long long>();
    if ((min && n < *min) || (max && n > *max) || n < INT32_MIN || n > INT32_MAX)
        return fail(field, expected + ", found " + std::to_string(n));
    out = static_cast<int>(n);
}

void RowReader::number(const char* field, float& out, std::optional<float> min,
                       std::optional<float> max, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    const std::string expected = "expected a number" + rangeText(min, max);
    if (!v->is_number()) return fail(field, expected + ", found " + describe(*v));
    // Limits are compared in double, before narrowing to float, and both ends are allowed. A whole
    // number such as 2 is accepted too.
    const auto d = v->get<double>();
    if (!std::isfinite(d) || (min && d < *min) || (max && d > *max))
        return fail(field, expected + ", found " + v->dump());
    out = static_cast<float>(d);
}

void RowReader::text(const char* field, std::string& out, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    if (!v->is_string()) return fail(field, "expected a text, found " + describe(*v));
    // Only a text of length zero is refused; one made of spaces passes.
    if (need == Need::NonEmpty && v->get_ref<const std::string&>().empty())
        return fail(field, "expected a text that is not empty");
    out = v->get<std::string>();
}

void RowReader::boolean(const char* field, bool& out, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    if (!v->is_boolean()) return fail(field, "expected true or false, found " + describe(*v));
    out = v->get<bool>();
}

void RowReader::intList(const char* field, std::vector<int>& out, std::optional<int> min,
                        Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    const std::string expected =
        "expected a list of integers" + rangeText(min, std::optional<int>{});
    if (!v->is_array() || v->empty())
        return fail(field, expected + " (at least one), found " + describe(*v));
    // Gathered in a local list, so a bad entry halfway leaves `out` as it was.
    std::vector<int> values;
    for (const Json& e : *v) {
        // The type test comes first because the conversions after it need a number. With a minimum
        // of 1, the list [1, 0] fails on its second entry.
        if (!e.is_number_integer() || (min && e.get<long long>() < *min) ||
            e.get<long long>() > INT32_MAX)
            return fail(field, expected + ", found " + describe(e) + " in the list");
        values.push_back(e.get<int>());
    }
    out = std::move(values);
}

void RowReader::textList(const char* field, std::vector<std::string>& out,
                         const std::vector<std::string>& allowed, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    if (!v->is_array()) return fail(field, "expected a list of texts, found " + describe(*v));
    std::vector<std::string> values;
    for (const Json& e : *v) {
        if (!e.is_string())
            return fail(field, "expected a list of texts, found " + describe(e) + " in the list");
        const auto& name = e.get_ref<const std::string&>();
        if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            std::string known;
            for (const auto& a : allowed) known += (known.empty() ? "" : ", ") + a;
            return fail(field, "unknown entry \"" + name + "\" (known: " + known + ")");
        }
        values.push_back(name);
    }
    out = std::move(values);
}

void RowReader::floatPair(const char* field, std::array<float, 2>& out, std::optional<float> min) {
    const Json* v = find(field, Need::Required);
    if (!v) return;
    const std::string expected =
        "expected a list of two numbers" + rangeText(min, std::optional<float>{});
    // Checked before indexing, so both elements exist in the loop below.
    if (!v->is_array() || v->size() != 2)
        return fail(field, expected + ", found " + describe(*v));
    std::array<float, 2> pair{};
    for (std::size_t i = 0; i < 2; ++i) {
        const Json& e = (*v)[i];
        if (!e.is_number() || (min && e.get<double>() < *min))
            return fail(field, expected + ", found " + describe(*v));
        pair[i] = e.get<float>();
    }
    out = pair;
}

std::optional<Color> RowReader::readColor(const char* field, const Json& value) {
    std::optional<Color> c;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The length test refuses short forms such as "#fff" before fromHex sees them.
        if (text.size() == 7 && text[0] == '#') c = Color::fromHex(text);
    }
    if (!c) fail(field, "expected a colour \"#rrggbb\", found " + describe(value));
    return c;
}

void RowReader::color(const char* field, Color& out, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    if (auto c = readColor(field, *v)) out = *c;
}

void RowReader::color(const char* field, std::optional<Color>& out) {
    const Json* v = find(field, Need::Optional);
    if (!v) return;
    if (auto c = readColor(field, *v)) out = *c;
}

// An empty list is accepted here; a caller that needs a certain number of colours must count them
// itself.
void RowReader::colorList(const char* field, std::vector<Color>& out, Need need) {
    const Json* v = find(field, need);
    if (!v) return;
    if (!v->is_array())
        return fail(field, "expected a list of colours \"#rrggbb\", found " + describe(*v));
    std::vector<Color> colors;
    for (const Json& e : *v) {
        auto c = readColor(field, e);
        // readColor has reported the entry; the whole list is dropped and later entries are not
        // examined.
        if (!c) return;
        colors.push_back(*c);
    }
    out = std::move(colors);
}

} // namespace swish

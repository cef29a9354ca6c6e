#pragma once
#include "content/content_loader.hpp"
#include "platform/ui/color.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace swish {

using Json = nlohmann::ordered_json;

enum class Need { Required, NonEmpty, Optional };

// The whole text of a content file, or nullopt with an error naming it.
std::optional<std::string> readContentFile(const std::filesystem::path& path,
                                           std::vector<ContentError>& errors);
// Parses a content file; a text that is not JSON, or not an object, is reported and gives
// nullopt.
std::optional<Json> parseJsonDocument(const std::string& text, const std::string& file,
                                      std::vector<ContentError>& errors);
// The array under `key` of the document, or nullptr with an error.
const Json* requireArray(const Json& doc, const char* key, const std::string& file,
                         std::vector<ContentError>& errors);

// Reads the fields of one table row and records every problem with file, row and field. A
// field that fails keeps the value it had.
class RowReader {
public:
    RowReader(const Json& row, std::string file, int index, std::vector<ContentError>& errors);

    int index() const { return index_; }
    bool ok() const { return ok_; }
    bool fieldOk(const std::string& field) const { return ok_ || !failed_.count(field); }
    void fail(const std::string& field, const std::string& message);

    void integer(const char* field, int& out, std::optional<int> min = {},
                 std::optional<int> max = {}, Need need = Need::Required);
    void number(const char* field, float& out, std::optional<float> min = {},
                std::optional<float> max = {}, Need need = Need::Required);
    void text(const char* field, std::string& out, Need need = Need::Required);
    void boolean(const char* field, bool& out, Need need = Need::Required);
    void intList(const char* field, std::vector<int>& out, std::optional<int> min = {},
                 Need need = Need::Required);
    // A list of texts, each one of `allowed` when that is not empty; may be empty itself.
    void textList(const char* field, std::vector<std::string>& out,
                  const std::vector<std::string>& allowed = {}, Need need = Need::Required);
    void floatPair(const char* field, std::array<float, 2>& out, std::optional<float> min = {});
    // Colours are written "#rrggbb", as designers pick them.
    void color(const char* field, Color& out, Need need = Need::Required);
    void color(const char* field, std::optional<Color>& out); // absent leaves it empty
    void colorList(const char* field, std::vector<Color>& out, Need need = Need::Required);

    // A list of nested records, each read by `readOne`; optional, empty when absent.
    template <class T, class ReadOne>
    void records(const char* field, std::vector<T>& out, ReadOne readOne) {
        const Json* value = find(field, Need::Optional);
        if (!value) return;
        if (!value->is_array()) return fail(field, "expected a list, found " + describe(*value));
        std::vector<T> items;
        for (std::size_t i = 0; i < value->size(); ++i) {
            RowReader nested((*value)[i], file_, index_, errors_);
            nested.prefix_ = prefix_ + field + "[" + std::to_string(i) + "].";
            items.push_back(readOne(nested));
            if (!nested.ok()) fail(field, "");
        }
        out = std::move(items);
    }

    static std::string describe(const Json& value);

private:
    std::optional<Color> readColor(const char* field, const Json& value);
    const Json* find(const char* field, Need need);
    const Json& row_;
    std::string file_;
    int index_;
    std::vector<ContentError>& errors_;
    std::string prefix_;
    bool ok_ = true;
    std::set<std::string> failed_;
};

// Reads the table under `tableKey` row by row. A table with a broken row is not used at all:
// half a table is worse than a clear error.
template <class T, class ReadRow>
std::vector<T> readTable(const std::string& text, const std::string& file, const char* tableKey,
                         std::vector<ContentError>& errors, ReadRow readRow) {
    std::vector<T> rows;
    auto doc = parseJsonDocument(text, file, errors);
    if (!doc) return rows;
    const Json* table = requireArray(*doc, tableKey, file, errors);
    if (!table) return rows;
    bool allOk = true;
    for (std::size_t i = 0; i < table->size(); ++i) {
        RowReader r((*table)[i], file, static_cast<int>(i), errors);
        T row = readRow(r);
        allOk = allOk && r.ok();
        rows.push_back(std::move(row));
    }
    if (!allOk) rows.clear();
    return rows;
}

} // namespace swish

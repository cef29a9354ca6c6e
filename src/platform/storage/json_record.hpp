#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace swish {

// Records are plain structs that name their fields once, in the order they are written:
//
//     struct GiftData {
//         int rarity = 0;
//         int league = 0;
//         template <class V> void fields(V& v) { v("rarity", rarity); v("league", league); }
//     };
//
// Reading is forgiving the way players' old files need: a missing or mistyped field keeps the
// value the record already has, an int field also takes "350" or 3.9 (-> 3), unknown keys are
// ignored. Field types: bool, integers, enums (as their number), float, double, std::string,
// nested records, and std::vector / std::array of any of these. Floats are written in their
// shortest form (0.75, not 0.75000001); whole values keep a ".0" (1.0) so they read as floats
// anywhere; NaN and infinities are written as null.

using Json = nlohmann::ordered_json;

struct JsonReadResult {
    bool ok = false;
    std::string error; // with the byte position for text that is not JSON
};

namespace json_record_detail {

struct FieldProbe {
    template <class T> void operator()(std::string_view, T&) {}
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

bool readInteger(const Json& j, long long& out);
bool readNumber(const Json& j, double& out);
bool readBool(const Json& j, bool& out);
double shortestAsDouble(float value);

} // namespace json_record_detail

template <class R>
concept JsonRecord = requires(R& r, json_record_detail::FieldProbe& probe) {
    r.fields(probe);
};

template <JsonRecord R> Json recordToJson(const R& record);
template <JsonRecord R> void readRecord(const Json& object, R& record);

template <class T> Json fieldToJson(const T& value) {
    using namespace json_record_detail;
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return shortestAsDouble(value);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(fieldToJson(item));
        return array;
    } else {
        static_assert(JsonRecord<T>, "field type has no JSON form");
        return recordToJson(value);
    }
}

// Leaves `out` as it is when `j` does not hold a usable value for it.
template <class T> void readField(const Json& j, T& out) {
    using namespace json_record_detail;
    if constexpr (std::is_same_v<T, bool>) {
        readBool(j, out);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                   std::type_identity<T>>::type;
        long long n = 0;
        if (readInteger(j, n) && std::in_range<Number>(n)) out = static_cast<T>(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        // A double beyond the float range has no float to become: the field keeps its value.
        if (readNumber(j, d) && !(std::is_same_v<T, float> && std::isfinite(d) &&
                                  std::abs(d) > double(std::numeric_limits<float>::max())))
            out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) out = j.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        T items;
        items.reserve(j.size());
        for (const Json& element : j) {
            typename T::value_type item{};
            readField(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array()) return;
        for (std::size_t i = 0; i < out.size() && i < j.size(); ++i) readField(j[i], out[i]);
    } else {
        static_assert(JsonRecord<T>, "field type has no JSON form");
        if (j.is_object()) readRecord(j, out);
    }
}

template <JsonRecord R> Json recordToJson(const R& record) {
    Json object = Json::object();
    auto write = [&object](std::string_view name, const auto& field) {
        object[std::string(name)] = fieldToJson(field);
    };
    // fields() is written once for reading and writing, hence not const; writing only reads.
    const_cast<R&>(record).fields(write);
    return object;
}

template <JsonRecord R> void readRecord(const Json& object, R& record) {
    auto read = [&object](std::string_view name, auto& field) {
        const auto it = object.find(name);
        if (it != object.end()) readField(*it, field);
    };
    record.fields(read);
}

// Compact text, fields in declared order: {"rarity":0,"league":1}.
template <JsonRecord R> std::string toJson(const R& record) {
    // A text field holding bytes that are not UTF-8 (a damaged file, a name cut mid-letter by
    // an older build) is written with U+FFFD in their place: saving never fails on content.
    return recordToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parses the whole text first: on any error the record is left exactly as it was.
JsonReadResult parseJsonObject(std::string_view text, Json& out);

template <JsonRecord R> JsonReadResult fromJson(std::string_view text, R& record) {
    Json parsed;
    JsonReadResult result = parseJsonObject(text, parsed);
    if (!result.ok) return result;
    R updated = record;
    readRecord(parsed, updated);
    record = std::move(updated);
    return result;
}

} // namespace swish

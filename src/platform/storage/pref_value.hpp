#pragma once
#include <string>

namespace swish {

// The stored numbers are part of the file format; do not renumber.
enum class PrefType { Int = 0, Float = 1, String = 2 };

// One preference as stored: its type and the value of that type (the other members stay empty).
struct PrefValue {
    PrefType type = PrefType::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    bool operator==(const PrefValue&) const = default;
};

} // namespace swish

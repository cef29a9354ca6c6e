/*
 * Holds a colour as a plain value with constexpr arithmetic, so constants can be built at compile
 * time. None of the operations clamps: fromBytes, sums and products can all leave 0..1 if their
 * inputs do. Text input goes through fromHex, which reads bytes and hands them to fromBytes.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace swish {

// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // 0..255 channels, as designers write them.
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA", the '#' optional; anything else gives nothing.
    static std::optional<Color> fromHex(std::string_view hex);

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// Scales alpha together with the colour channels; withAlpha changes alpha alone.
constexpr Color operator*(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// t is not clamped, so values outside 0..1 extrapolate. From 0.2 to 0.6, a t of 0.25 gives 0.3.
constexpr Color lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

} // namespace swish

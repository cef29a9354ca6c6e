#pragma once
#include <optional>
#include <string_view>

namespace swish {

// Named ease curves. Each maps progress t in [0,1] to eased progress with f(0) = 0, f(1) = 1;
// the Back and Elastic families overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress. `overshoot` is used by the Back family only.
float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// Designers name curves in data ("OutBack", "InOutSine"); unknown names give nothing.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

} // namespace swish

#pragma once
#include "platform/ui/graphic.hpp"

#include <string>

namespace swish {

// A sprite from an atlas, by name. Filled images show only fillAmount of the sprite, left to
// right (a bar or a radial clock is the renderer's concern).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    std::string sprite;
    Type type = Type::Simple;
    float fillAmount = 1; // 0..1
    bool preserveAspect = false;

    void setFillAmount(float amount); // clamped to 0..1
};

} // namespace swish

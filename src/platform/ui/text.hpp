#pragma once
#include "platform/ui/graphic.hpp"

#include <string>

namespace swish {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label. Fields are public like every UI component's; set text directly.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
};

} // namespace swish

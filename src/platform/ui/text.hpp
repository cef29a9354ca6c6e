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
    // Kept on one line: the type is drawn smaller when the text is wider than its box, instead
    // of breaking between words (a name beside a score must not run into it).
    bool shrinkToFit = false;
    // With shrinkToFit: the smallest size the one line may take (0: any). A text that would
    // need less breaks between words instead, at the largest size its lines fit the box at,
    // and goes below this size only when a single word is too wide for the box.
    float minFontSize = 0;
};

} // namespace swish

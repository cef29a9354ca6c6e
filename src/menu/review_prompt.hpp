#pragma once
#include "platform/core/component.hpp"

#include <string>

namespace swish {

class GameObject;

// The review prompt: a small dialog over the screen asking for a review, with a link to the
// review page (settings "links.review") and a way out. One at a time; either answer closes it.
class ReviewPrompt : public Component {
public:
    static constexpr const char* kName = "ReviewPrompt";
    static constexpr const char* kRateButton = "RateButton";
    static constexpr const char* kLaterButton = "LaterButton";
    static constexpr const char* kDefaultUrl = "https://swish.example/review";

    static std::string reviewUrl();

    void rate();  // opens the review page; the return from the browser is not a disconnection
    void later(); // closes
};

// Opens the prompt under the scene's "Canvas" (or a canvas of its own); a second call while it is
// up changes nothing.
void showReviewPrompt();

} // namespace swish

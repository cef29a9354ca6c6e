#pragma once
#include "platform/core/component.hpp"

#include <string>

namespace swish::web {

// A button that opens a web page: `url` is set by the scene, and a press of the Button on the same
// object (or a call of `click`) hands it to the desktop's opener.
class Link : public Component {
public:
    std::string url;

    void awake() override;
    bool click() const; // true when the page was handed on
};

// Opens whatever address it is given (buttons whose address is chosen at the press).
class OpenURL : public Component {
public:
    bool OpenUrl(const std::string& url) const;
};

} // namespace swish::web

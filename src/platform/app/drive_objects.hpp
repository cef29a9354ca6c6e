#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/transform.hpp"

#include <string>

namespace swish {

// Object queries of the drive protocol, by "A/B/C" path from a root object.
nlohmann::json describeObject(const std::string& path);
nlohmann::json objectTree(const std::string& path, int depth);
void clickObject(const std::string& path); // throws DriveError
// Where a tap on the element at `path` goes down, in screen fractions: the middle of what is
// drawn of it. Throws DriveError when nothing of it is drawn or when a press there would reach
// another element (named in the message).
Vec2 tapPoint(const std::string& path);
// Every control on the screen: its path, drawn rect, what a press at its middle reaches and
// whether it lies under a cover (UIControl).
nlohmann::json controlsOnScreen();

} // namespace swish

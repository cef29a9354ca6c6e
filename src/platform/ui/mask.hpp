#pragma once
#include "platform/core/component.hpp"

namespace swish {

// Clips everything below the element to the element's rect, so a strip that scrolls through a
// window or a list longer than its frame shows only what lies inside. Masks inside masks clip
// to the overlap of their rects. Inside a mask an Image that has no picture of its own draws
// nothing: the masked content is pictures (faces running through a slot, a list of cards), and
// one whose picture is not set must not show as a plain white block.
class Mask : public Component {};

} // namespace swish

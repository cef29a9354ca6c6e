#pragma once
#include "platform/core/transform.hpp"

#include <cstdint>

namespace swish {

struct SceneDrawList;
class UiBatch;

// A 64-bit digest of everything a frame's pixels are made from: the framebuffer size, the 3D
// view, lights and items (mesh, its version, material, placement), and the UI's batched
// vertices, indices and commands. Two frames with the same fingerprint draw the same picture,
// so a window can leave the last one on screen instead of drawing it again.
std::uint64_t frameFingerprint(Vec2 framebuffer, const SceneDrawList& scene, const UiBatch& ui);

} // namespace swish

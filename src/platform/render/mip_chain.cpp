/*
 * Builds successively halved RGBA8 images on the CPU. forEachMipLevel hands the source to the
 * visitor, then calls halveInto until both sides are 1. halveInto takes an integer block mean when
 * both sides are even, and otherwise blends four texels using a table of taps per axis. Two
 * buffers alternate as destination, so the pixels of a level last at most until the level two
 * steps further down is made.
 */
#include "platform/render/mip_chain.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace swish {
namespace {

// The two source texels a destination texel's centre falls between, and the far one's weight.
struct Tap {
    int near, far;
    float weight;
};

// Destination centres are mapped into source texel coordinates and clamped to the edge texels.
// Halving 5 to 2 has step 2.5: texel 0 lands at 0.75, blending 0 and 1 with far weight 0.75, and
// texel 1 lands at 3.25, blending 3 and 4 with far weight 0.25. A source side of 1 gives near and
// far both 0.
std::vector<Tap> tapsFor(int source, int destination) {
    std::vector<Tap> taps(static_cast<std::size_t>(destination));
    const float step = float(source) / float(destination);
    for (int i = 0; i < destination; ++i) {
        const float at = std::clamp((float(i) + 0.5f) * step - 0.5f, 0.0f, float(source - 1));
        const int near = int(std::floor(at));
        taps[std::size_t(i)] = {near, std::min(near + 1, source - 1), at - float(near)};
    }
    return taps;
}

// Both sides even: every texel is the plain mean of its 2 × 2 block, rounded to nearest.
void averageBlocks(const std::uint8_t* rgba, int width, MipLevel& out) {
    const std::size_t stride = std::size_t(width) * 4;
    std::uint8_t* dst = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* top = rgba + std::size_t(2 * y) * stride;
        const std::uint8_t* bottom = top + stride;
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int s = 8 * x + c, d = 4 * x + c;
                // Adding 2 before dividing does the rounding: a sum of 6 gives 2, where plain
                // truncation would give 1.
                dst[d] = std::uint8_t((top[s] + top[s + 4] + bottom[s] + bottom[s + 4] + 2) / 4);
            }
        dst += std::size_t(out.width) * 4;
    }
}

} // namespace

// `rgba` must not point into `out`, whose storage is resized before the source is read.
void halveInto(const std::uint8_t* rgba, int width, int height, MipLevel& out) {
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    if (width % 2 == 0 && height % 2 == 0) {
        averageBlocks(rgba, width, out);
        return;
    }
    const std::vector<Tap> xs = tapsFor(width, out.width), ys = tapsFor(height, out.height);
    const auto texel = [&](int x, int y, int c) {
        return float(rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)]);
    };
    std::uint8_t* dst = out.rgba.data();
    for (const Tap& ty : ys)
        for (const Tap& tx : xs)
            for (int c = 0; c < 4; ++c) {
                const float top = texel(tx.near, ty.near, c) * (1 - tx.weight) +
                                  texel(tx.far, ty.near, c) * tx.weight;
                const float bottom = texel(tx.near, ty.far, c) * (1 - tx.weight) +
                                     texel(tx.far, ty.far, c) * tx.weight;
                *dst++ = std::uint8_t(std::lround(top * (1 - ty.weight) + bottom * ty.weight));
            }
}

void forEachMipLevel(const std::uint8_t* rgba, int width, int height,
                     const MipLevelVisitor& level) {
    level(0, width, height, rgba);
    MipLevel buffers[2]; // each level is made from the one above, then the two swap roles
    const std::uint8_t* above = rgba;
    for (int index = 1; width > 1 || height > 1; ++index) {
        MipLevel& next = buffers[index % 2];
        halveInto(above, width, height, next);
        level(index, next.width, next.height, next.rgba.data());
        above = next.rgba.data();
        width = next.width, height = next.height;
    }
}

} // namespace swish

/*
 * Turns RGBA8 pictures into BC1 or BC3 blocks on the CPU. compressWithMips picks the format once
 * from the full-size picture and hands each mip level to compressBlocks, which steps through it in
 * 4 × 4 squares, copies each into a Block and writes an alpha half (BC3 only) followed by a colour
 * half, 8 bytes apiece. The colour half is fitted in two passes: endpoints from the extremes along
 * the main colour axis, then a least-squares refit. Blocks share no state, so each is encoded from
 * its own sixteen texels alone.
 */
#include "platform/render/block_compression.hpp"

#include "platform/render/mip_chain.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace swish {
namespace {

constexpr int kTexels = 16;

// Texel (x, y) of the square is entry y * 4 + x, which is also the order both index fields are
// packed in. Colours are floats for the fitting but stay on the 0 to 255 scale.
struct Block {
    std::array<std::array<float, 3>, kTexels> rgb;
    std::array<int, kTexels> alpha;
};

void gather(const std::uint8_t* rgba, int width, int height, int left, int top, Block& block) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Coordinates past the right or bottom edge clamp to the last column or row: with
            // width 5 and left 4, all four columns read x = 4. Mip levels smaller than a block
            // depend on this.
            const int sx = std::min(left + x, width - 1), sy = std::min(top + y, height - 1);
            const std::uint8_t* p = rgba + 4 * (std::size_t(sy) * width + sx);
            const int i = y * 4 + x;
            block.rgb[i] = {float(p[0]), float(p[1]), float(p[2])};
            block.alpha[i] = p[3];
        }
}

std::uint16_t to565(const std::array<float, 3>& c) {
    auto channel = [](float v, int top) {
        // The clamp matters because a fitted endpoint can lie outside 0 to 255. In a five-bit
        // channel 128 gives 128 * 31 / 255 = 15.56, stored as 16.
        return std::clamp(int(std::lround(v * top / 255.0f)), 0, top);
    };
    return std::uint16_t(channel(c[0], 31) << 11 | channel(c[1], 63) << 5 | channel(c[2], 31));
}

// As a decoder expands it: the top bits repeat into the bottom ones.
std::array<int, 3> from565(std::uint16_t v) {
    const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    // Five-bit 16 becomes 128 | 4 = 132 and 31 becomes 248 | 7 = 255, so black and full white come
    // back exactly.
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

struct ColourFit {
    std::uint16_t c0 = 0, c1 = 0;
    std::uint32_t indices = 0;
    float error = 0;
};

// The nearest of the four palette colours for every texel, the palette being c0, c1 and the two
// colours a third of the way between them.
ColourFit indexColours(const Block& block, std::uint16_t c0, std::uint16_t c1) {
    const auto a = from565(c0), b = from565(c1);
    std::array<std::array<int, 3>, 4> palette{a, b, {}, {}};
    for (int k = 0; k < 3; ++k) {
        // Entry 2 lies nearer c0 and entry 3 nearer c1. The weights in refitEndpoints and the
        // index swap in encodeColour rely on this order.
        palette[2][k] = (2 * a[k] + b[k]) / 3;
        palette[3][k] = (a[k] + 2 * b[k]) / 3;
    }
    ColourFit fit{c0, c1, 0, 0};
    for (int i = 0; i < kTexels; ++i) {
        int best = 0;
        float bestDistance = INFINITY;
        for (int p = 0; p < 4; ++p) {
            float d = 0;
            for (int k = 0; k < 3; ++k) {
                const float e = block.rgb[i][k] - float(palette[p][k]);
                d += e * e;
            }
            if (d < bestDistance) bestDistance = d, best = p;
        }
        fit.indices |= std::uint32_t(best) << (2 * i);
        // The error is measured against the quantised palette, so the totals of two fits of the
        // same block can be compared directly.
        fit.error += bestDistance;
    }
    return fit;
}

// The texels' main direction of change, by power iteration on their covariance.
std::array<float, 3> principalAxis(const Block& block, const std::array<float, 3>& mean) {
    // The sums are not divided by the texel count, as the axis is normalised on each pass and
    // scale drops out.
    float cov[3][3] = {};
    for (const auto& c : block.rgb)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) cov[j][k] += (c[j] - mean[j]) * (c[k] - mean[k]);
    // Started from the covariance's strongest column, which the main direction cannot be
    // orthogonal to (a fixed start such as grey is, for red against blue).
    int strongest = 0;
    for (int j = 1; j < 3; ++j)
        if (cov[j][j] > cov[strongest][strongest]) strongest = j;
    std::array<float, 3> axis{cov[0][strongest], cov[1][strongest], cov[2][strongest]};
    for (int iteration = 0; iteration < 8; ++iteration) {
        std::array<float, 3> next{};
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) next[j] += cov[j][k] * axis[k];
        const float length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        // A block of one colour has no covariance. The zero axis then puts both endpoints on the
        // mean.
        if (length < 1e-6f) return {0, 0, 0};
        for (int j = 0; j < 3; ++j) axis[j] = next[j] / length;
    }
    return axis;
}

// Endpoints that best reproduce the texels with the indices they already have (least squares).
bool refitEndpoints(const Block& block, std::uint32_t indices, std::array<float, 3>& e0,
                    std::array<float, 3>& e1) {
    static constexpr float kWeightOfC0[4] = {1.0f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    float aa = 0, ab = 0, bb = 0;
    std::array<float, 3> ax{}, bx{};
    for (int i = 0; i < kTexels; ++i) {
        const float a = kWeightOfC0[(indices >> (2 * i)) & 3], b = 1.0f - a;
        aa += a * a, ab += a * b, bb += b * b;
        for (int k = 0; k < 3; ++k) ax[k] += a * block.rgb[i][k], bx[k] += b * block.rgb[i][k];
    }
    // The determinant vanishes when all texels share one index, since one blend of the endpoints
    // cannot tell them apart. e0 and e1 are then left as they were.
    const float det = aa * bb - ab * ab;
    if (std::abs(det) < 1e-6f) return false;
    for (int k = 0; k < 3; ++k) {
        e0[k] = (ax[k] * bb - bx[k] * ab) / det;
        e1[k] = (bx[k] * aa - ax[k] * ab) / det;
    }
    return true;
}

// A BC1 colour block in four-colour mode (c0 > c1), which BC3 also assumes.
void encodeColour(const Block& block, std::uint8_t* out) {
    std::array<float, 3> mean{};
    for (const auto& c : block.rgb)
        for (int k = 0; k < 3; ++k) mean[k] += c[k] / kTexels;
    const auto axis = principalAxis(block, mean);
    float low = 0, high = 0;
    for (const auto& c : block.rgb) {
        float t = 0;
        for (int k = 0; k < 3; ++k) t += (c[k] - mean[k]) * axis[k];
        low = std::min(low, t), high = std::max(high, t);
    }
    std::array<float, 3> e0, e1;
    for (int k = 0; k < 3; ++k) e0[k] = mean[k] + axis[k] * high, e1[k] = mean[k] + axis[k] * low;
    ColourFit fit = indexColours(block, to565(e0), to565(e1));
    if (refitEndpoints(block, fit.indices, e0, e1)) {
        const ColourFit refit = indexColours(block, to565(e0), to565(e1));
        // Rounding to 565 can undo what the refit gained, so it replaces the first fit only on a
        // lower measured error.
        if (refit.error < fit.error) fit = refit;
    }
    if (fit.c0 < fit.c1) { // same colours, roles swapped: 0 <-> 1 and 2 <-> 3
        std::swap(fit.c0, fit.c1);
        // The constant has the low bit of every two-bit index set, so 2 (binary 10) becomes 3
        // (binary 11) and back.
        fit.indices ^= 0x55555555u;
    } else if (fit.c0 == fit.c1) {
        fit.indices = 0; // three-colour mode; index 0 is the one colour
    }
    // Endpoints and indices are written low byte first, whatever the host's byte order.
    out[0] = std::uint8_t(fit.c0), out[1] = std::uint8_t(fit.c0 >> 8);
    out[2] = std::uint8_t(fit.c1), out[3] = std::uint8_t(fit.c1 >> 8);
    for (int b = 0; b < 4; ++b) out[4 + b] = std::uint8_t(fit.indices >> (8 * b));
}

// A BC3 alpha block: the block's extremes as endpoints, eight levels between them.
void encodeAlpha(const Block& block, std::uint8_t* out) {
    const auto [lo, hi] = std::minmax_element(block.alpha.begin(), block.alpha.end());
    // The larger value goes first because a0 > a1 selects the eight-level mode; otherwise a
    // decoder builds six levels plus 0 and 255.
    const int a0 = *hi, a1 = *lo;
    std::array<int, 8> palette{a0, a1};
    // With a0 = 255 and a1 = 0, entry 2 is 6 * 255 / 7 = 218 and entry 7 is 255 / 7 = 36.
    for (int i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    std::uint64_t indices = 0;
    // With equal extremes index 0 already stands for the one alpha value, so the indices stay
    // zero.
    if (a0 != a1)
        for (int i = 0; i < kTexels; ++i) {
            int best = 0;
            for (int p = 1; p < 8; ++p)
                if (std::abs(palette[p] - block.alpha[i]) < std::abs(palette[best] - block.alpha[i]))
                    best = p;
            indices |= std::uint64_t(best) << (3 * i);
        }
    out[0] = std::uint8_t(a0), out[1] = std::uint8_t(a1);
    for (int b = 0; b < 6; ++b) out[2 + b] = std::uint8_t(indices >> (8 * b));
}

int blocksAcross(int texels) { return (texels + 3) / 4; }

} // namespace

std::size_t compressedSize(BlockFormat format, int width, int height) {
    const std::size_t blockBytes = format == BlockFormat::Bc1 ? 8 : 16;
    // For example 256 × 128 in BC1 is 64 * 32 blocks of 8 bytes, 16384 bytes in all.
    return std::size_t(blocksAcross(width)) * blocksAcross(height) * blockBytes;
}

bool isOpaque(const std::uint8_t* rgba, int width, int height) {
    const std::size_t texels = std::size_t(width) * height;
    for (std::size_t i = 0; i < texels; ++i)
        if (rgba[4 * i + 3] != 255) return false;
    return true;
}

void compressBlocks(BlockFormat format, const std::uint8_t* rgba, int width, int height,
                    std::vector<std::uint8_t>& out) {
    out.resize(compressedSize(format, width, height));
    std::uint8_t* next = out.data();
    Block block;
    for (int top = 0; top < height; top += 4)
        for (int left = 0; left < width; left += 4) {
            gather(rgba, width, height, left, top, block);
            if (format == BlockFormat::Bc3) {
                encodeAlpha(block, next);
                next += 8;
            }
            encodeColour(block, next);
            next += 8;
        }
}

BlockMipChain compressWithMips(const std::uint8_t* rgba, int width, int height) {
    BlockMipChain chain;
    // One format serves every level, because a GL texture needs the same internal format
    // throughout its mip chain.
    chain.format = isOpaque(rgba, width, height) ? BlockFormat::Bc1 : BlockFormat::Bc3;
    forEachMipLevel(rgba, width, height, [&chain](int, int w, int h, const std::uint8_t* pixels) {
        BlockMipChain::Level& level = chain.levels.emplace_back();
        level.width = w, level.height = h;
        compressBlocks(chain.format, pixels, w, h, level.blocks);
    });
    return chain;
}

} // namespace swish

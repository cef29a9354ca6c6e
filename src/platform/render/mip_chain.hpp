#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace swish {

// One level down a texture's mip chain: an RGBA8 image of floor(w/2) × floor(h/2) (at least
// 1 × 1). Each texel is the bilinear sample of the level above at the texel's own centre, as a
// GL driver's linear blit makes it: an even side averages 2 × 2 blocks, an odd side leans a
// little across the block so nothing shifts. Made on the CPU because the software GL driver's
// own mipmap generation compiles blit shaders that cost far more than the arithmetic.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

void halveInto(const std::uint8_t* rgba, int width, int height, MipLevel& out);

// Calls `level(index, width, height, rgba)` for the picture itself (index 0) and then for every
// level down to 1 × 1, each made from the one above; two level buffers serve the whole chain.
using MipLevelVisitor =
    std::function<void(int index, int width, int height, const std::uint8_t* rgba)>;
void forEachMipLevel(const std::uint8_t* rgba, int width, int height,
                     const MipLevelVisitor& level);

} // namespace swish

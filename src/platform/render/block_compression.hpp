#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace swish {

// S3TC block compression of RGBA8 pictures, done on the CPU as a picture is uploaded. A
// compressed picture keeps an eighth (opaque, BC1) or a quarter (with alpha, BC3) of its RGBA8
// size in GPU memory, which under a software GL driver is the process's own heap.
enum class BlockFormat { Bc1, Bc3 };

// Pictures this large are worth compressing: the court floor, the balls' surfaces, the room
// pictures, the backgrounds, which are most of the texture memory and photographic enough that
// compression does not show. Icons and lettering stay exact.
constexpr long kBlockCompressFromTexels = 512 * 256;
inline bool worthBlockCompressing(int width, int height) {
    return long(width) * height >= kBlockCompressFromTexels;
}

// Bytes of a `width` × `height` image in `format`; a partial block at an edge counts whole.
std::size_t compressedSize(BlockFormat format, int width, int height);

// True when every texel's alpha is 255.
bool isOpaque(const std::uint8_t* rgba, int width, int height);

// Compresses row-major RGBA8 `rgba` into `out` (resized to `compressedSize`). A partial block
// repeats the image's last column and row, so nothing from outside the picture leaks into it.
void compressBlocks(BlockFormat format, const std::uint8_t* rgba, int width, int height,
                    std::vector<std::uint8_t>& out);

// A picture and its mip levels down to 1 × 1, compressed: BC1 when it is opaque, else BC3.
struct BlockMipChain {
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> blocks;
    };
    BlockFormat format = BlockFormat::Bc1;
    std::vector<Level> levels;
};
BlockMipChain compressWithMips(const std::uint8_t* rgba, int width, int height);

} // namespace swish

/*
 * Saves a compressed mip chain to a binary file and loads it back, checking the header and every
 * level on the way. writeBlockFile streams the header words and then the levels; readBlockFile
 * follows the same order and gives up at the first value that does not fit. Block byte counts are
 * not stored: the reader works them out with compressedSize, so a change to that function or to
 * the field order calls for a new kVersion.
 */
#include "platform/render/block_file.hpp"

#include <algorithm>
#include <fstream>

namespace swish {
namespace {

constexpr char kMagic[4] = {'S', 'W', 'B', 'C'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMaxLevels = 16; // 32768 texels a side
// 1 << 15 is 32768, which takes 15 halvings to reach 1 and so fills all 16 levels.
constexpr std::uint32_t kMaxSide = 1u << (kMaxLevels - 1);

void putWord(std::ostream& out, std::uint32_t v) {
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(bytes, 4);
}

bool getWord(std::istream& in, std::uint32_t& v) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    // The top byte is widened before its shift, since 128 or more shifted left by 24 does not fit
    // a signed int.
    v = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
    return true;
}

std::uint32_t formatCode(BlockFormat f) { return f == BlockFormat::Bc1 ? 1 : 3; }

} // namespace

bool writeBlockFile(const std::filesystem::path& file, const BlockMipChain& chain,
                    std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(kMagic, 4);
    putWord(out, kVersion);
    putWord(out, formatCode(chain.format));
    putWord(out, std::uint32_t(chain.levels.size()));
    for (const auto& level : chain.levels) {
        putWord(out, std::uint32_t(level.width));
        putWord(out, std::uint32_t(level.height));
        out.write(reinterpret_cast<const char*>(level.blocks.data()),
                  std::streamsize(level.blocks.size()));
    }
    // A stream that failed to open or to write stays failed and ignores later writes, so this one
    // check after the flush covers them all.
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::optional<BlockMipChain> readBlockFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no file " + file.string();
        return std::nullopt;
    }
    std::error_code sizeError;
    const std::size_t fileSize = std::size_t(std::filesystem::file_size(file, sizeError));
    auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return std::nullopt;
    };
    char magic[4] = {};
    std::uint32_t version = 0, format = 0, count = 0;
    if (!in.read(magic, 4) || !std::equal(magic, magic + 4, kMagic)) return fail("not a block file");
    if (!getWord(in, version) || version != kVersion) return fail("unknown version");
    if (!getWord(in, format) || (format != 1 && format != 3)) return fail("unknown format");
    if (!getWord(in, count) || count == 0 || count > kMaxLevels) return fail("bad level count");
    BlockMipChain chain;
    chain.format = format == 1 ? BlockFormat::Bc1 : BlockFormat::Bc3;
    chain.levels.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto& level = chain.levels[i];
        std::uint32_t w = 0, h = 0;
        if (!getWord(in, w) || !getWord(in, h)) return fail("truncated");
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return fail("bad level size");
        if (i > 0) {
            const auto& above = chain.levels[i - 1];
            // A side that has reached 1 stays there while the other goes on halving: 8 × 2 is
            // followed by 4 × 1, 2 × 1 and 1 × 1.
            if (int(w) != std::max(1, above.width / 2) || int(h) != std::max(1, above.height / 2))
                return fail("levels do not halve");
        }
        level.width = int(w), level.height = int(h);
        const std::size_t bytes = compressedSize(chain.format, level.width, level.height);
        // A damaged header must not make us allocate what the file does not hold.
        if (bytes > fileSize - std::size_t(in.tellg())) return fail("truncated");
        level.blocks.resize(bytes);
        if (!in.read(reinterpret_cast<char*>(level.blocks.data()),
                     std::streamsize(level.blocks.size())))
            return fail("truncated");
    }
    const auto& last = chain.levels.back();
    // The loop has only shown that the levels halve; a chain cut short would leave a mipmapped
    // texture incomplete.
    if (last.width != 1 || last.height != 1) return fail("the mip chain stops early");
    if (in.peek() != std::char_traits<char>::eof()) return fail("trailing bytes");
    return chain;
}

} // namespace swish

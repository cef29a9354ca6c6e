/*
 * Tests block compression of RGBA pictures, the file that stores the compressed mip chain, and the
 * sprite atlas that chooses between such a file and a PNG. Pictures are painted from small
 * functions of x and y, compressed, then unpacked by a decoder kept here, so an encoder mistake
 * cannot cancel itself out. The decoder works block by block: colour first, then alpha for Bc3,
 * then a copy into the image that drops padding. The file and atlas tests work in a temporary
 * folder that the fixture creates and removes around each test.
 */
#include "platform/render/block_compression.hpp"
#include "platform/render/block_file.hpp"
#include "platform/render/sprite_atlas.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace swish {
namespace {

namespace fs = std::filesystem;
using Texel = std::array<int, 4>;

// A decoder written from the S3TC format itself, independent of the encoder.
std::array<int, 3> expand565(unsigned v) {
    // Red has the top 5 bits, green the middle 6 and blue the low 5. The value 0xF800 gives r = 31
    // and so {255, 0, 0}.
    const int r = int(v >> 11), g = int(v >> 5) & 63, b = int(v) & 31;
    return {r * 255 / 31, g * 255 / 63, b * 255 / 31};
}

void decodeColour(const std::uint8_t* block, std::array<Texel, 16>& out, bool alwaysFourColours) {
    // The two endpoints are stored low byte first.
    const unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    const auto a = expand565(c0), b = expand565(c1);
    std::array<Texel, 4> palette{};
    for (int k = 0; k < 3; ++k) {
        palette[0][k] = a[k], palette[1][k] = b[k];
        // The order of the endpoints selects the mode. A larger first endpoint gives two blends at
        // thirds, so 255 and 0 yield 170 and 85; otherwise there is one midpoint, and entry 3 is
        // black. Bc3 colour blocks use four colours whatever the order.
        if (c0 > c1 || alwaysFourColours) {
            palette[2][k] = (2 * a[k] + b[k]) / 3, palette[3][k] = (a[k] + 2 * b[k]) / 3;
        } else {
            palette[2][k] = (a[k] + b[k]) / 2, palette[3][k] = 0;
        }
    }
    // In three-colour mode entry 3 is also the transparent one.
    for (int p = 0; p < 4; ++p) palette[p][3] = (p == 3 && c0 <= c1 && !alwaysFourColours) ? 0 : 255;
    // The last byte is widened before the shift, because a value of 128 or more moved up by 24
    // bits does not fit a signed int.
    const std::uint32_t indices =
        block[4] | block[5] << 8 | block[6] << 16 | std::uint32_t(block[7]) << 24;
    // Two bits per texel, starting from the lowest: texel 5 reads bits 10 and 11.
    for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

// Writes the alpha channel only. It has to run after decodeColour, which overwrites whole texels.
void decodeAlpha(const std::uint8_t* block, std::array<Texel, 16>& out) {
    const int a0 = block[0], a1 = block[1];
    std::array<int, 8> palette{a0, a1};
    // With a0 > a1 there are six blends: 210 and 0 give 180 for entry 2. Otherwise there are four,
    // and entries 6 and 7 are fixed at 0 and 255: endpoints 0 and 250 give 50 for entry 2.
    for (int i = 1; i <= 6; ++i)
        palette[i + 1] = a0 > a1 ? ((7 - i) * a0 + i * a1) / 7
                         : i <= 4 ? ((5 - i) * a0 + i * a1) / 5
                                  : (i == 5 ? 0 : 255);
    // Sixteen 3-bit indices fill 48 bits and cross byte borders (texel 2 uses bits 6 to 8), so
    // they are gathered into one integer first.
    std::uint64_t bits = 0;
    for (int b = 0; b < 6; ++b) bits |= std::uint64_t(block[2 + b]) << (8 * b);
    for (int i = 0; i < 16; ++i) out[i][3] = palette[(bits >> (3 * i)) & 7];
}

// Expects the blocks row by row from the top left and does not check the length of data, so the
// caller must compare it with compressedSize first.
std::vector<Texel> decode(BlockFormat format, const std::vector<std::uint8_t>& data, int w, int h) {
    std::vector<Texel> image(std::size_t(w) * h);
    const std::uint8_t* block = data.data();
    for (int top = 0; top < h; top += 4)
        for (int left = 0; left < w; left += 4) {
            std::array<Texel, 16> texels{};
            if (format == BlockFormat::Bc3) {
                decodeColour(block + 8, texels, true);
                decodeAlpha(block, texels);
            } else {
                decodeColour(block, texels, false);
            }
            block += format == BlockFormat::Bc3 ? 16 : 8;
            for (int i = 0; i < 16; ++i) {
                const int x = left + i % 4, y = top + i / 4;
                // Blocks on the right and bottom edges can reach past the picture. At 7 by 5 there
                // are two by two blocks, and column 7 and rows 5 to 7 are dropped.
                if (x < w && y < h) image[std::size_t(y) * w + x] = texels[i];
            }
        }
    return image;
}

// Returns tightly packed rows of four bytes per texel. Values must lie in 0 to 255, since the cast
// wraps anything else.
std::vector<std::uint8_t> paint(int w, int h, const std::function<Texel(int, int)>& at) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int v : at(x, y)) rgba.push_back(std::uint8_t(v));
    return rgba;
}

struct Case {
    const char* what;
    int width, height;
    std::function<Texel(int, int)> at;
    // Largest allowed difference in a single channel, on the 0 to 255 scale.
    int maxColourError, maxAlphaError;
};

TEST(BlockCompression, DecodesCloseToThePicture) {
    // The limits follow from the format. Five-bit channels lie about 8.2 apart, so even a flat
    // colour can be off by 4, while pure red and pure blue are stored exactly and allow no error.
    const std::vector<Case> cases = {
        {"one flat colour", 8, 8, [](int, int) { return Texel{200, 100, 50, 255}; }, 4, 0},
        {"two colours a 565 endpoint holds exactly", 8, 8,
         [](int x, int y) { return (x + y) % 2 ? Texel{255, 0, 0, 255} : Texel{0, 0, 255, 255}; }, 0, 0},
        {"a smooth ramp", 16, 16,
         [](int x, int y) { return Texel{(x + y) * 8, (x + y) * 8, 128, 255}; }, 12, 0},
        {"red rising while green falls faster", 8, 4,
         [](int x, int) { return Texel{(x % 4) * 10, 255 - (x % 4) * 40, 0, 255}; }, 8, 0},
        {"cut-out edges and a soft shadow", 16, 8,
         [](int x, int y) { return Texel{30, 200, 90, x < 4 ? 0 : (x < 12 ? 255 : y * 30)}; }, 4, 18},
        {"a size that is no multiple of four", 7, 5,
         [](int x, int y) { return Texel{(x + y) * 20, 90, (x + y) * 20, 255}; }, 24, 0},
    };
    for (const Case& c : cases) {
        const auto rgba = paint(c.width, c.height, c.at);
        // Only the cut-out picture has alpha below 255, so it is the one case that goes through
        // Bc3.
        const BlockFormat format =
            isOpaque(rgba.data(), c.width, c.height) ? BlockFormat::Bc1 : BlockFormat::Bc3;
        std::vector<std::uint8_t> blocks;
        compressBlocks(format, rgba.data(), c.width, c.height, blocks);
        // This must stop the test, because decode would read past the end of a buffer that is too
        // short.
        ASSERT_EQ(blocks.size(), compressedSize(format, c.width, c.height)) << c.what;
        const auto decoded = decode(format, blocks, c.width, c.height);
        int colourError = 0, alphaError = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Texel want = c.at(x, y), got = decoded[std::size_t(y) * c.width + x];
                for (int k = 0; k < 3; ++k)
                    colourError = std::max(colourError, std::abs(want[k] - got[k]));
                alphaError = std::max(alphaError, std::abs(want[3] - got[3]));
                // Fully clear and fully opaque texels must survive exactly, even in the case that
                // allows an alpha error of 18; otherwise cut-out edges would show a faint fringe
                // or holes.
                if (want[3] == 0 || want[3] == 255) {
                    EXPECT_EQ(got[3], want[3]) << c.what;
                }
            }
        EXPECT_LE(colourError, c.maxColourError) << c.what;
        EXPECT_LE(alphaError, c.maxAlphaError) << c.what;
    }
}

TEST(BlockCompression, SizesCountPartialBlocksWhole) {
    // 5 by 3 texels need two blocks across and one down, 8 bytes each.
    EXPECT_EQ(compressedSize(BlockFormat::Bc1, 5, 3), 2u * 1 * 8);
    EXPECT_EQ(compressedSize(BlockFormat::Bc3, 1, 1), 16u);
    EXPECT_EQ(compressedSize(BlockFormat::Bc1, 1024, 1160), 256u * 290 * 8);
}

TEST(BlockCompression, MipChainHalvesToOneTexelInTheFormatOpacityCalls) {
    const auto opaque = paint(10, 3, [](int, int) { return Texel{1, 2, 3, 255}; });
    const BlockMipChain chain = compressWithMips(opaque.data(), 10, 3);
    EXPECT_EQ(chain.format, BlockFormat::Bc1);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& level : chain.levels) sizes.emplace_back(level.width, level.height);
    // Each side halves rounding down but stays at least 1: 3 becomes 1 and remains there while 10
    // goes to 5, 2 and 1.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{10, 3}, {5, 1}, {2, 1}, {1, 1}}));
    // An alpha of 254 in one column is already enough to lose the opaque format.
    const auto seeThrough = paint(4, 4, [](int x, int) { return Texel{1, 2, 3, x == 0 ? 254 : 255}; });
    EXPECT_EQ(compressWithMips(seeThrough.data(), 4, 4).format, BlockFormat::Bc3);
}

class BlockFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("swish_blocks_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name can repeat between runs, so leftovers of a run that never reached TearDown are
        // cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sprites");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(BlockFileTest, ReadsBackWhatWasWrittenAndRefusesDamagedFiles) {
    // An alpha of 128 makes this a Bc3 chain, so the file has to carry a format with the larger
    // blocks.
    const auto rgba = paint(8, 4, [](int x, int y) { return Texel{x * 30, y * 60, 9, 128}; });
    const BlockMipChain chain = compressWithMips(rgba.data(), 8, 4);
    const fs::path file = dir_ / "pic.blocks";
    std::string error;
    ASSERT_TRUE(writeBlockFile(file, chain, error)) << error;
    const auto back = readBlockFile(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->format, chain.format);
    ASSERT_EQ(back->levels.size(), chain.levels.size());
    for (std::size_t i = 0; i < chain.levels.size(); ++i)
        EXPECT_EQ(back->levels[i].blocks, chain.levels[i].blocks);

    std::string bytes;
    {
        // The inner scope closes the reader before the same file is rewritten below.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Each entry is the good file with one thing spoilt. The explicit length of 4 keeps the zero
    // bytes, which would otherwise end the string early.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"another format", "PNG!" + bytes.substr(4)},
        {"truncated", bytes.substr(0, bytes.size() - 3)},
        {"trailing bytes", bytes + "x"},
        {"a level that does not halve", bytes.substr(0, 16) + std::string("\x09\0\0\0", 4) + bytes.substr(20)},
        {"no levels", bytes.substr(0, 12) + std::string(4, '\0')},
    };
    for (const auto& [what, content] : damaged) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before it is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        // Without this, a message left from the previous entry would satisfy the check for a
        // reported error.
        error.clear();
        EXPECT_FALSE(readBlockFile(file, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    EXPECT_FALSE(readBlockFile(dir_ / "none.blocks", error));
}

TEST_F(BlockFileTest, TheAtlasTakesBakedBlocksWhenWantedAndThePngWhenTheyAreBroken) {
    const auto rgba = paint(8, 8, [](int x, int y) { return Texel{x * 30, y * 30, 0, 255}; });
    // The last argument is the row stride: 8 texels of 4 bytes.
    ASSERT_TRUE(stbi_write_png((dir_ / "sprites" / "good.png").c_str(), 8, 8, 4, rgba.data(), 32));
    ASSERT_TRUE(stbi_write_png((dir_ / "sprites" / "broken.png").c_str(), 8, 8, 4, rgba.data(), 32));
    std::string error;
    ASSERT_TRUE(writeBlockFile(dir_ / "sprites" / "good.blocks", compressWithMips(rgba.data(), 8, 8), error));
    std::ofstream(dir_ / "sprites" / "broken.blocks") << "SWBC";

    // Blocks have not been asked for here, so the PNG must be used although good.blocks lies
    // beside it.
    SpriteAtlas exact(dir_);
    const SpriteImage* png = exact.find("good");
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->rgba && !png->blocks);

    SpriteAtlas compressed(dir_);
    compressed.setBlocksWanted(true);
    const SpriteImage* baked = compressed.find("good");
    ASSERT_TRUE(baked);
    EXPECT_TRUE(baked->blocks && !baked->rgba);
    EXPECT_EQ(baked->width, 8);
    // The block file holds just four characters and cannot be read, so the atlas must fall back to
    // the PNG instead of returning nothing.
    const SpriteImage* fallback = compressed.find("broken");
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(fallback->rgba && !fallback->blocks);
}

} // namespace
} // namespace swish

#include "platform/render/mip_chain.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace swish {
namespace {

// An RGBA8 image whose every channel of texel i holds values[i].
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values)
        for (int c = 0; c < 4; ++c) rgba.push_back(std::uint8_t(v));
    return rgba;
}

struct HalveCase {
    const char* what;
    int width, height;
    std::vector<int> texels;
    int wantWidth, wantHeight;
    std::vector<int> want;
};

TEST(MipChain, EachTexelAveragesTheBlockItCovers) {
    const std::vector<HalveCase> cases = {
        {"2x2 to one", 2, 2, {0, 100, 200, 255}, 1, 1, {139}},
        {"rounds to nearest", 2, 2, {1, 1, 1, 0}, 1, 1, {1}},
        // The centre of a 3-wide row is its middle texel: nothing shifts towards a side.
        {"odd sides sample the middle", 3, 3, {0, 0, 0, 0, 90, 0, 0, 0, 0}, 1, 1, {90}},
        {"odd sides lean across the block", 5, 1, {0, 40, 100, 200, 240}, 2, 1, {30, 210}},
        {"a side of one averages with itself", 1, 4, {0, 40, 100, 200}, 1, 2, {20, 150}},
        {"a wide strip keeps its rows apart", 4, 2, {0, 0, 8, 8, 4, 4, 16, 16}, 2, 1, {2, 12}},
        {"one texel stays one", 1, 1, {77}, 1, 1, {77}},
    };
    for (const HalveCase& c : cases) {
        const std::vector<std::uint8_t> src = grey(c.texels);
        MipLevel out;
        halveInto(src.data(), c.width, c.height, out);
        EXPECT_EQ(out.width, c.wantWidth) << c.what;
        EXPECT_EQ(out.height, c.wantHeight) << c.what;
        EXPECT_EQ(out.rgba, grey(c.want)) << c.what;
    }
}

TEST(MipChain, ChannelsStayApart) {
    // Opaque red beside transparent blue: colour and alpha are averaged channel by channel.
    const std::vector<std::uint8_t> src = {255, 0, 0, 255, 0, 0, 255, 0};
    MipLevel out;
    halveInto(src.data(), 2, 1, out);
    EXPECT_EQ(out.rgba, (std::vector<std::uint8_t>{128, 0, 128, 128}));
}

} // namespace
} // namespace swish

#pragma once
#include "platform/render/block_compression.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

// Frees pixels the decoder allocated.
struct FreeDecodedPixels {
    void operator()(std::uint8_t* pixels) const;
};

// A decoded sprite: RGBA8 rows from the bottom (GL's order: v = 0 is the picture's bottom), and
// the borders (in pixels: left, bottom, right, top) that stay unstretched when the sprite is
// drawn larger, so rounded corners keep their shape. The pixels are the decoder's own buffer,
// flipped in place, so a large picture is never held twice. A large picture baked compressed
// comes as its blocks instead, rows in the same order.
struct SpriteImage {
    int width = 0, height = 0;
    std::unique_ptr<std::uint8_t[], FreeDecodedPixels> rgba; // empty once released
    std::unique_ptr<BlockMipChain> blocks;                    // instead of rgba, when baked
    float border[4] = {0, 0, 0, 0};
};

// Sprites by name from <asset dir>/sprites/<name>.png, decoded on first use and kept. Nine-slice
// borders come from the optional <asset dir>/sprites/borders.txt ("name left bottom right top"
// per line). A missing or broken file is reported once and reads as no sprite, so the caller
// draws a plain quad instead. When blocks are wanted, a baked <name>.blocks is read in place of
// the PNG; a broken one is reported and the PNG used.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::filesystem::path assetDir = defaultAssetDir());

    // The folder of the baked assets: $SWISH_ASSET_DIR, else the build's folder.
    static std::filesystem::path defaultAssetDir();

    const SpriteImage* find(std::string_view name);
    // For a renderer that samples compressed textures; only sprites found later are affected.
    void setBlocksWanted(bool wanted) { blocksWanted_ = wanted; }
    // Frees a sprite's decoded pixels once the GPU holds a copy; its size and borders stay.
    void releasePixels(const SpriteImage* sprite);
    // Drops a sprite altogether (the pointer dies); the next find decodes it again.
    void forget(const SpriteImage* sprite);
    std::size_t loadedCount() const { return loaded_.size(); }
    const std::filesystem::path& assetDir() const { return dir_; }

private:
    void loadBorders();
    bool loadBlocks(std::string_view name, SpriteImage& image);
    bool blocksWanted_ = false;
    std::filesystem::path dir_;
    std::map<std::string, SpriteImage, std::less<>> loaded_;
    std::map<std::string, bool, std::less<>> missing_;
    std::set<std::string, std::less<>> brokenBlocks_; // reported once, then the PNG is used
    std::map<std::string, std::array<float, 4>, std::less<>> borders_;
};

} // namespace swish

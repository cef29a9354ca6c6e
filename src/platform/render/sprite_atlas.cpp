/*
 * Looks sprites up by name and caches the outcome, good or bad. find checks the loaded and missing
 * maps first, then tries baked blocks if wanted, then the PNG. Borders are read once in the
 * constructor and copied into each new image. Returned pointers refer to map entries, which stay
 * put while other sprites are added, so releasePixels and forget can identify a sprite by its
 * address.
 */
#include "platform/render/sprite_atlas.hpp"

#include "platform/core/log.hpp"
#include "platform/render/block_file.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace swish {

void FreeDecodedPixels::operator()(std::uint8_t* pixels) const { stbi_image_free(pixels); }

std::filesystem::path SpriteAtlas::defaultAssetDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SWISH_ASSET_DIR"); env && *env) return env;
#ifdef SWISH_ASSET_DIR
    return SWISH_ASSET_DIR;
#else
    return "assets";
#endif
}

SpriteAtlas::SpriteAtlas(std::filesystem::path assetDir) : dir_(std::move(assetDir)) {
    loadBorders();
}

void SpriteAtlas::loadBorders() {
    std::ifstream in(dir_ / "sprites" / "borders.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string name;
        std::array<float, 4> b{};
        // Blank lines and lines whose first word starts with # are skipped silently; when a name
        // comes twice, the later readable row wins.
        if (!(row >> name) || name.starts_with('#')) continue;
        if (row >> b[0] >> b[1] >> b[2] >> b[3]) borders_[name] = b;
        else Log::warn("sprites/borders.txt: cannot read the line '{}'", line);
    }
}

const SpriteImage* SpriteAtlas::find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    if (missing_.contains(name)) return nullptr;
    SpriteImage img;
    if (auto b = borders_.find(name); b != borders_.end())
        for (int i = 0; i < 4; ++i) img.border[i] = b->second[std::size_t(i)];
    if (blocksWanted_ && loadBlocks(name, img))
        return &loaded_.emplace(std::string(name), std::move(img)).first->second;
    const std::filesystem::path file = dir_ / "sprites" / (std::string(name) + ".png");
    int w = 0, h = 0, channels = 0;
    // The flag belongs to this thread and is cleared after the load, so other decodes here keep
    // their top-down rows.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load_thread(0);
    if (!pixels) {
        Log::warn("sprite '{}' is not available ({}): drawn as a plain quad", name,
                  std::filesystem::exists(file) ? stbi_failure_reason() : "no file " + file.string());
        // This entry is never removed, so a failed name is tried once in the atlas's life.
        missing_.emplace(std::string(name), true);
        return nullptr;
    }
    img.width = w;
    img.height = h;
    img.rgba.reset(pixels);
    return &loaded_.emplace(std::string(name), std::move(img)).first->second;
}

bool SpriteAtlas::loadBlocks(std::string_view name, SpriteImage& image) {
    const std::filesystem::path file = dir_ / "sprites" / (std::string(name) + ".blocks");
    if (brokenBlocks_.contains(name) || !std::filesystem::exists(file))
        return false; // small pictures are not baked
    std::string error;
    auto chain = readBlockFile(file, error);
    if (!chain) {
        Log::warn("sprite '{}': {}; its PNG is used instead", name, error);
        brokenBlocks_.emplace(name);
        return false;
    }
    // The size is copied before the chain is moved from below.
    image.width = chain->levels.front().width;
    image.height = chain->levels.front().height;
    image.blocks = std::make_unique<BlockMipChain>(std::move(*chain));
    return true;
}

// The entry stays in the map, so find keeps returning it with both pixel pointers null; forget is
// what makes it load again.
void SpriteAtlas::releasePixels(const SpriteImage* sprite) {
    for (auto& [name, image] : loaded_)
        if (&image == sprite) image.rgba.reset(), image.blocks.reset();
}

void SpriteAtlas::forget(const SpriteImage* sprite) {
    std::erase_if(loaded_, [sprite](const auto& entry) { return &entry.second == sprite; });
}

} // namespace swish

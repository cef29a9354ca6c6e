// Bakes every large PNG of a sprite folder to <name>.blocks, its compressed mip chain, so the game
// uploads those pictures as they are instead of decoding and compressing them while it runs.
// Usage: swish-bake-blocks <sprite folder> <stamp file>
#include "platform/render/block_compression.hpp"
#include "platform/render/block_file.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sprite folder> <stamp file>\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    // Rows from the bottom, as the game's own PNG loader gives them to GL.
    stbi_set_flip_vertically_on_load(1);
    int baked = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".blocks") fs::remove(entry.path()); // renamed or shrunk art
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".png") continue;
        int w = 0, h = 0, channels = 0;
        if (!stbi_info(entry.path().c_str(), &w, &h, &channels)) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), stbi_failure_reason());
            return 1;
        }
        if (!swish::worthBlockCompressing(w, h)) continue;
        stbi_uc* pixels = stbi_load(entry.path().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), stbi_failure_reason());
            return 1;
        }
        const swish::BlockMipChain chain = swish::compressWithMips(pixels, w, h);
        stbi_image_free(pixels);
        fs::path out = entry.path();
        out.replace_extension(".blocks");
        std::string error;
        if (!swish::writeBlockFile(out, chain, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        ++baked;
    }
    std::ofstream(argv[2]) << baked << " pictures baked compressed\n";
    return 0;
}

#pragma once
#include "platform/render/block_compression.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace swish {

// A compressed picture baked at build time next to its PNG (<name>.blocks), so a large picture
// is neither decoded nor compressed while the game runs: "SWBC", then little-endian 32-bit
// words: version (1), format (1 for BC1, 3 for BC3), level count, then each level's width and
// height followed by its blocks. Levels halve down to 1 × 1 as a mip chain does.
bool writeBlockFile(const std::filesystem::path& file, const BlockMipChain& chain,
                    std::string& error);
// Nothing, with the reason, for a missing, truncated or inconsistent file.
std::optional<BlockMipChain> readBlockFile(const std::filesystem::path& file, std::string& error);

} // namespace swish

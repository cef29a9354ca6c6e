/*
 * Turns a clip name into a path by probing the folder at each call; only the names already warned
 * about are remembered.
 */
#include "platform/audio/clip_library.hpp"

#include "platform/core/log.hpp"

namespace swish {
namespace {

bool isPlainName(const std::string& name) {
    // Either slash is refused on every platform, so "ui/tap" never reaches the disk.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}

} // namespace

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> ClipLibrary::find(const std::string& name) {
    if (isPlainName(name)) {
        for (const char* ext : {".ogg", ".wav"}) {
            std::filesystem::path file = folder_ / (name + ext);
            std::error_code ec;
            // With the error_code overload a failed probe counts as absent instead of throwing.
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    if (warned_.insert(name).second)
        Log::warn("audio: no clip '{}' in {}; it stays silent", name, folder_.string());
    return std::nullopt;
}

} // namespace swish

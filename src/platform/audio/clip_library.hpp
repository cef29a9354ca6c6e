#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace swish {

// Finds named clips in one folder: "<name>.ogg", else "<name>.wav". A name that is missing, or
// that tries to leave the folder, is warned about once and then quietly refused, so a screen
// that asks for it every frame does not flood the log.
class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path folder);

    std::optional<std::filesystem::path> find(const std::string& name);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::set<std::string> warned_;
};

} // namespace swish

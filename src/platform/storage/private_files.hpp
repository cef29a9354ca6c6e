#pragma once
#include <filesystem>
#include <system_error>

namespace swish {

// The player's data is nobody else's: the folders this creates are 0700 and the files 0600,
// whatever the umask. Folders and files that already exist keep the mode they have (a store
// made read-only on purpose stays so).
void createPrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);
// Creates `file` empty when it is missing; false only when it is missing and cannot be made.
bool createPrivateFile(const std::filesystem::path& file);

} // namespace swish

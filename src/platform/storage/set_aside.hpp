#pragma once
#include "platform/core/date_time.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace swish {

// Moves a damaged database out of the way without losing it: `file` and its "-wal" / "-shm"
// companions become "<name>.corrupt-<YYYYMMDD-HHMMSS>" (plus "-2", "-3"... when taken) and the
// same name with "-wal" / "-shm". Returns the new name of the main file, or nullopt with
// `error` set when something could not be moved (the files that did move keep their new names).
std::optional<std::filesystem::path> setAsideDamagedFile(const std::filesystem::path& file,
                                                         DateTime now, std::string& error);

} // namespace swish

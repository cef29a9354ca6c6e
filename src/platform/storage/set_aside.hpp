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

// Where an unreadable preference text is kept among the keys that begin with `prefix`: the key
// of a copy of the very same text kept earlier (`alreadyKept`, nothing to write), else a free key
// "<prefix><ISO time>" (plus "-2", "-3"... when taken). A text that stays unreadable over many
// launches is then kept once, not once per launch.
struct AsideKey {
    std::string key;
    bool alreadyKept = false;
};
AsideKey asideKeyFor(const std::string& prefix, const std::string& text, DateTime now);

} // namespace swish

#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace swish {

struct TextFileRead {
    enum class Status { Ok, Missing, Refused };
    Status status = Status::Missing;
    std::string text;   // the whole file when Ok
    std::string reason; // why it was refused: "is a directory", "is larger than 1048576 bytes"
};

// Reads a whole file that people may put anything at: only a regular file of at most
// `maxBytes` is read. A folder, a FIFO (which would block the start until a writer came), a
// device or an oversized file is refused without waiting on it.
TextFileRead readTextFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace swish

#include "platform/storage/private_files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swish {

void createPrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return;
    ec.clear();
    const std::filesystem::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir) {
        createPrivateDirectories(parent, ec);
        if (ec) return;
    }
    // A mode of 0700 can only lose bits to the umask, never gain any.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        ec = std::error_code(errno, std::generic_category());
    else if (!std::filesystem::is_directory(dir))
        ec = std::make_error_code(std::errc::not_a_directory);
}

bool createPrivateFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

} // namespace swish

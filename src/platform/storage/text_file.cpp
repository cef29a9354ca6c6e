#include "platform/storage/text_file.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swish {
namespace {

TextFileRead refused(std::string reason) {
    TextFileRead r;
    r.status = TextFileRead::Status::Refused;
    r.reason = std::move(reason);
    return r;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    return "is not a regular file";
}

} // namespace

TextFileRead readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; for a regular file it changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return refused(fmt::format("cannot be opened ({})", std::strerror(errno)));
    }
    struct stat st {};
    TextFileRead result;
    if (::fstat(fd, &st) != 0) {
        result = refused(fmt::format("cannot be examined ({})", std::strerror(errno)));
    } else if (!S_ISREG(st.st_mode)) {
        result = refused(kindOf(st.st_mode));
    } else if (std::uintmax_t(st.st_size) > maxBytes) {
        result = refused(fmt::format("is larger than {} bytes", maxBytes));
    } else {
        result.status = TextFileRead::Status::Ok;
        char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = refused(fmt::format("cannot be read ({})", std::strerror(errno)));
                break;
            }
            if (n == 0) break;
            result.text.append(buf, std::size_t(n));
            // A file that grows while it is read is cut where the limit is, never read on.
            if (result.text.size() > maxBytes) {
                result = refused(fmt::format("is larger than {} bytes", maxBytes));
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

} // namespace swish

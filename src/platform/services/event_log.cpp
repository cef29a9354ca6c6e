#include "platform/services/event_log.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/private_files.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace swish {

EventLog::EventLog(std::filesystem::path file, EventLogLimits limits)
    : file_(std::move(file)), limits_(limits) {
    std::error_code ec;
    if (file_.has_parent_path()) createPrivateDirectories(file_.parent_path(), ec);
    if (ec) {
        fail("cannot create its folder: " + ec.message());
        return;
    }
    createPrivateFile(file_);
    out_.open(file_, std::ios::app);
    if (!out_) {
        fail(std::strerror(errno));
        return;
    }
    // The file is appended to across runs: what an earlier run wrote counts towards the cap.
    const auto size = std::filesystem::file_size(file_, ec);
    bytes_ = ec ? 0 : size;
}

std::filesystem::path EventLog::rotatedFile(int n) const {
    std::filesystem::path name = file_.stem();
    name += "." + std::to_string(n);
    name += file_.extension();
    return file_.parent_path() / name;
}

void EventLog::append(const nlohmann::json& line) {
    if (!writing()) return;
    // Invalid UTF-8 is replaced, because dump would otherwise throw. Indent -1 keeps the object on
    // one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    // A line longer than the cap still gets a file of its own rather than being cut.
    if (bytes_ > 0 && bytes_ + text.size() > limits_.maxFileBytes) rotate();
    // rotate may have failed and closed the stream.
    if (!writing()) return;
    out_ << text;
    // Flushed per line so that a full disk shows up in the check below and bytes_ counts just what
    // was written.
    out_.flush();
    if (!out_) {
        fail("write failed (disk full?)");
        return;
    }
    bytes_ += text.size();
}

void EventLog::rotate() {
    out_.close();
    std::error_code ec;
    if (limits_.oldFiles <= 0) {
        std::filesystem::remove(file_, ec);
    } else {
        std::filesystem::remove(rotatedFile(limits_.oldFiles), ec);
        for (int n = limits_.oldFiles - 1; n >= 1 && !ec; --n)
            if (std::filesystem::exists(rotatedFile(n), ec))
                std::filesystem::rename(rotatedFile(n), rotatedFile(n + 1), ec);
        if (!ec) std::filesystem::rename(file_, rotatedFile(1), ec);
    }
    if (ec) {
        fail("cannot move full files aside: " + ec.message());
        return;
    }
    createPrivateFile(file_);
    out_.open(file_, std::ios::trunc);
    if (!out_) {
        fail(std::strerror(errno));
        return;
    }
    bytes_ = 0;
}

void EventLog::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    if (out_.is_open()) out_.close();
    Log::warn("analytics log {} cannot be written ({}); events are kept in memory only",
              file_.string(), why);
}

} // namespace swish

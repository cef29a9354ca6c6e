#include "platform/services/event_log.hpp"

#include "platform/core/log.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace swish {

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        fail("cannot create its folder: " + ec.message());
        return;
    }
    out_.open(file_, std::ios::app);
    if (!out_) fail(std::strerror(errno));
}

void EventLog::append(const nlohmann::json& line) {
    if (!writing()) return;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) fail("write failed (disk full?)");
}

void EventLog::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    if (out_.is_open()) out_.close();
    Log::warn("analytics log {} cannot be written ({}); events are kept in memory only",
              file_.string(), why);
}

} // namespace swish

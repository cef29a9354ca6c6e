/*
 * Checks whether a numeric address accepts a TCP connection while the caller goes on with its
 * work. start parses the text, begins the connect and keeps the socket in fd_; the caller then
 * repeats poll until the state leaves Pending. The socket is open just while the state is Pending:
 * poll closes it once there is a result, and cancel closes it early and returns to Idle.
 */
#include "platform/services/reachability.hpp"

#include "platform/core/log.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace swish {

std::optional<ProbeAddress> parseProbeAddress(const std::string& text) {
    std::string host;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        // For "[::1]:53" the bracket closes at index 4, so the host is the 3 characters from index
        // 1 and the port starts at index 6.
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string::npos) return std::nullopt;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // Five digits at most keep std::stoi below from overflowing; 99999 still parses and is then
    // refused by the range check.
    if (host.empty() || port.empty() || port.size() > 5) return std::nullopt;
    for (char c : port)
        if (c < '0' || c > '9') return std::nullopt;
    const int number = std::stoi(port);
    if (number < 1 || number > 65535) return std::nullopt;
    // An in6_addr has room for either family's result; just the success of the conversion matters
    // here.
    in6_addr scratch{};
    if (inet_pton(AF_INET, host.c_str(), &scratch) != 1 &&
        inet_pton(AF_INET6, host.c_str(), &scratch) != 1)
        return std::nullopt;
    return ProbeAddress{host, number};
}

namespace {

// A non-blocking socket with its connect begun; -1 when it could not be made.
int beginConnect(const ProbeAddress& address) {
    // Large enough for both address families, and zeroed so that the fields not set below are 0.
    // The v4 and v6 pointers view the same bytes.
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_INET;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(address.port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.host.c_str(), &v6->sin6_addr) == 1) {
        family = AF_INET6;
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(address.port));
        length = sizeof(sockaddr_in6);
    } else {
        return -1;
    }
    const int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // On a non-blocking socket EINPROGRESS is the normal outcome. An immediate success is returned
    // the same way, and poll then finds the socket writable. From here the caller owns the
    // descriptor.
    if (connect(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TcpProbe::~TcpProbe() { cancel(); }

void TcpProbe::cancel() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    state_ = State::Idle;
    elapsedMs_ = -1;
}

void TcpProbe::start(const std::string& address) {
    // Drops a probe still running, so its socket is not leaked and an earlier elapsed time does
    // not linger.
    cancel();
    started_ = std::chrono::steady_clock::now();
    const auto parsed = parseProbeAddress(address);
    if (!parsed) {
        Log::warn("connectivity: \"{}\" is not a numeric address:port; the probe fails", address);
        state_ = State::Failed;
        return;
    }
    fd_ = beginConnect(*parsed);
    state_ = fd_ < 0 ? State::Failed : State::Pending;
}

// Sets no time limit of its own: an address that stays silent reads as Pending until the system
// gives up on the connect or the caller cancels. After a result, further calls return the stored
// state.
TcpProbe::State TcpProbe::poll() {
    if (state_ != State::Pending) return state_;
    pollfd entry{fd_, POLLOUT, 0};
    // A zero timeout returns at once. Nothing ready and an interrupted call both leave the probe
    // Pending for the next look.
    if (::poll(&entry, 1, 0) <= 0) return state_;
    // A socket also wakes the poll when its connect failed, so being ready does not mean
    // connected; SO_ERROR tells the two apart, with 0 for success.
    int error = 0;
    socklen_t size = sizeof(error);
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    // Only an accepted connection counts: a refusal or an unreachable network is no answer.
    const bool answered = error == 0;
    close(fd_);
    fd_ = -1;
    state_ = answered ? State::Answered : State::Failed;
    if (answered)
        elapsedMs_ = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - started_)
                                          .count());
    return state_;
}

} // namespace swish

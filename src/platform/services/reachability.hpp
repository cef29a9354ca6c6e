#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace swish {

// A numeric "address:port" (IPv4, or IPv6 in brackets: "[::1]:53"). Names are refused: resolving
// one can block for seconds, and the caller is the frame.
struct ProbeAddress {
    std::string host;
    int port = 0;
};
std::optional<ProbeAddress> parseProbeAddress(const std::string& text);

// One reachability probe: a TCP connect that never blocks. `start` opens a non-blocking socket
// and begins the connect; `poll` looks (without waiting) whether it has been answered. Only an
// accepted connection is an answer; a refusal or silence is not. A probe that could not even
// start (bad address, no network interface) reads as failed.
class TcpProbe {
public:
    enum class State { Idle, Pending, Answered, Failed };

    TcpProbe() = default;
    TcpProbe(const TcpProbe&) = delete;
    TcpProbe& operator=(const TcpProbe&) = delete;
    ~TcpProbe();

    void start(const std::string& address);
    State poll();
    // Milliseconds from start to answer; -1 unless answered.
    int elapsedMs() const { return elapsedMs_; }
    void cancel();

private:
    int fd_ = -1;
    State state_ = State::Idle;
    int elapsedMs_ = -1;
    std::chrono::steady_clock::time_point started_{};
};

} // namespace swish

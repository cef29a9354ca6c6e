#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace swish {

// A command that cannot be carried out; its text becomes the reply's "error".
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The drive protocol: one JSON object per line in, one JSON reply per line out. Handlers get
// the request object and return the fields to add to {"ok":true}; they throw DriveError to
// answer {"ok":false,"error":...}. A bad line never stops the game.
class DriveProtocol {
public:
    using Handler = std::function<nlohmann::json(const nlohmann::json& request)>;
    using Stepper = std::function<void(int frames)>;

    explicit DriveProtocol(Stepper stepFrames);
    void registerCommand(std::string name, Handler handler);
    std::string handleLine(std::string_view line);
    // Reads until end of input or "quit"; returns the process exit code.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    void stepFrames(int frames) { step_(frames); }

    // Helpers for handlers: typed fields with clear errors.
    static double number(const nlohmann::json& req, const char* field);
    static std::string string(const nlohmann::json& req, const char* field);
    // A whole number from `min` to `max`; anything else (a fraction, a value out of range) is
    // an error naming the range, never a quietly wrapped or clamped value.
    static std::int64_t wholeNumber(const nlohmann::json& req, const char* field,
                                    std::int64_t min, std::int64_t max);

private:
    void registerPlatformCommands();
    std::map<std::string, Handler, std::less<>> commands_;
    Stepper step_;
    bool quit_ = false;
};

} // namespace swish

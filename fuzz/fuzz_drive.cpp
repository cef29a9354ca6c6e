// One line of the drive protocol, against a started game. Frames asked for are capped, so that
// a "step" of ten million frames tests the reply, not the patience.
#include "fuzz_world.hpp"

#include "app/game_drive_commands.hpp"
#include "platform/app/drive.hpp"
#include "platform/app/window.hpp"

#include <algorithm>

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::World& world = fuzz::World::get();
    // Made once and kept: its commands hold on to it.
    static DriveProtocol* drive = [&world] {
        auto* d = new DriveProtocol([&world](int frames) {
            for (int i = 0; i < std::min(frames, 2); ++i)
                world.engine->frame(1.0f / 60.0f);
        });
        registerGameDriveCommands(*d);
        registerRenderDriveCommands(*d, nullptr);
        return d;
    }();
    const std::string reply = drive->handleLine(fuzz::text(bytes, size));
    if (reply.empty() || reply.front() != '{') std::abort();
    Clock::set(fuzz::startTime()); // a clock moved by one line does not carry to the next
    return 0;
}

#include "app/game_drive_commands.hpp"

#include "platform/app/ads_drive.hpp"
#include "platform/app/drive.hpp"
#include "platform/services/analytics_service.hpp"
#include "profile/game_data.hpp"

namespace swish {

using nlohmann::json;

namespace {
// Sequence numbers a reader can pass exactly: a double holds every whole number up to 2^53.
constexpr std::int64_t kMaxSeq = std::int64_t(1) << 53;
} // namespace

void registerGameDriveCommands(DriveProtocol& drive) {
    drive.registerCommand("profile", [](const json&) {
        GameData* data = GameData::instance();
        // The holder reads the stored profile in its start, at the first frame: before that its
        // record is an empty default, not the player's.
        if (!data || !data->started())
            throw DriveError("the profile is not loaded yet (step a frame first)");
        const std::string text = GameData::toStoredText(data->UserData);
        return json{{"profile", json::parse(text)}, {"text", text}};
    });
    registerAdsDriveCommands(drive);
    drive.registerCommand("events", [](const json& req) {
        const std::int64_t since =
            req.contains("since") ? DriveProtocol::wholeNumber(req, "since", 0, kMaxSeq) : 0;
        return AnalyticsServices::eventsSince(std::uint64_t(since));
    });
}

} // namespace swish

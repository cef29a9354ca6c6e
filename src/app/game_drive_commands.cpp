#include "app/game_drive_commands.hpp"

#include "platform/app/ads_drive.hpp"
#include "platform/app/drive.hpp"
#include "platform/services/analytics_service.hpp"
#include "profile/game_data.hpp"

namespace swish {

using nlohmann::json;

void registerGameDriveCommands(DriveProtocol& drive) {
    drive.registerCommand("profile", [](const json&) {
        GameData* data = GameData::instance;
        if (!data) throw DriveError("the profile is not loaded yet");
        const std::string text = GameData::toStoredText(data->UserData);
        return json{{"profile", json::parse(text)}, {"text", text}};
    });
    registerAdsDriveCommands(drive);
    drive.registerCommand("events", [](const json& req) {
        const double since = req.contains("since") ? DriveProtocol::number(req, "since") : 0;
        if (since < 0) throw DriveError("'since' must be 0 or more");
        return AnalyticsServices::eventsSince(std::uint64_t(since));
    });
}

} // namespace swish

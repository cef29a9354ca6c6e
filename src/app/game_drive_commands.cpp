#include "app/game_drive_commands.hpp"

#include "platform/app/drive.hpp"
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
}

} // namespace swish

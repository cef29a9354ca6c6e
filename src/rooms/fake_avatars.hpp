#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace swish {

class GameData;

// The avatar picture sets the made-up opponents are drawn from; a picture's name is the
// opponent's name.
struct AvatarSets {
    std::vector<std::string> fakeAvatars;
    std::vector<std::string> fakeAvatarsNew;
    std::vector<std::string> fakeAvatarsNewWomens;
};

// Reads avatars.json text; nullopt (with a warning naming `file`) when it is not a readable set
// list. A set that is missing reads as empty; entries that are not texts are skipped.
std::optional<AvatarSets> parseAvatarSets(const std::string& text,
                                          const std::string& file = "avatars.json");
std::optional<AvatarSets> loadAvatarSets(const std::filesystem::path& file);

// Gives the profile holder its local avatar sets from the content folder when it has none, and
// rebuilds its fake player list from them (the holder's own rule: set order, picture order, no
// "TitleBg"/"NoAvatar"). Does nothing when the holder already has players. Returns the number
// of fake players afterwards.
std::size_t ensureFakePlayers(GameData& data);

} // namespace swish

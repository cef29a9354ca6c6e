#include "rooms/fake_avatars.hpp"

#include "content/content_loader.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/text_file.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"

#include <nlohmann/json.hpp>


namespace swish {
namespace {

std::vector<std::string> readSet(const nlohmann::json& root, const char* name) {
    std::vector<std::string> pictures;
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) return pictures;
    for (const auto& entry : *it)
        if (entry.is_string() && !entry.get<std::string>().empty())
            pictures.push_back(entry.get<std::string>());
    return pictures;
}

bool isPlayerPicture(const std::string& picture) {
    return picture != "TitleBg" && picture != "NoAvatar";
}

} // namespace

std::optional<AvatarSets> parseAvatarSets(const std::string& text, const std::string& file) {
    // The false argument turns parse exceptions off: a syntax error comes back as a discarded
    // value, which the next check catches together with a root that is not an object.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::warn("content: {} is not a JSON object; no made-up opponents", file);
        return std::nullopt;
    }
    return AvatarSets{readSet(root, "fakeAvatars"), readSet(root, "fakeAvatarsNew"),
                      readSet(root, "fakeAvatarsNewWomens")};
}

std::optional<AvatarSets> loadAvatarSets(const std::filesystem::path& file) {
    constexpr std::size_t kMaxBytes = 16u << 20;
    const TextFileRead read = readTextFile(file, kMaxBytes);
    if (read.status != TextFileRead::Status::Ok) {
        Log::warn("content: cannot read {} ({}); no made-up opponents", file.string(),
                  read.status == TextFileRead::Status::Missing ? "missing" : read.reason);
        return std::nullopt;
    }
    return parseAvatarSets(read.text, file.filename().string());
}

std::size_t ensureFakePlayers(GameData& data) {
    if (!data.listPlayerFake.empty()) return data.listPlayerFake.size();
    auto& assets = data.streamingAssets;
    // The file is read only when all three sets are empty; one filled set is enough to keep what
    // is held.
    if (assets.fakeAvatars.empty() && assets.fakeAvatarsNew.empty() &&
        assets.fakeAvatarsNewWomens.empty()) {
        auto sets = loadAvatarSets(ContentLoader::contentDir() / "avatars.json");
        // The player list is still empty here, so a later call tries the file again.
        if (!sets) return 0;
        assets.fakeAvatars = std::move(sets->fakeAvatars);
        assets.fakeAvatarsNew = std::move(sets->fakeAvatarsNew);
        assets.fakeAvatarsNewWomens = std::move(sets->fakeAvatarsNewWomens);
    }
    // Duplicates are kept: a picture listed in two sets gives two players.
    for (const auto* set : {&assets.fakeAvatars, &assets.fakeAvatarsNew,
                            &assets.fakeAvatarsNewWomens})
        for (const std::string& picture : *set)
            if (isPlayerPicture(picture)) data.listPlayerFake.emplace_back(picture, picture);
    profileLinks().publishFakePlayers(data.listPlayerFake);
    return data.listPlayerFake.size();
}

} // namespace swish

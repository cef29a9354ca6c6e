// The stored profile text, as the holder reads it at every start.
#include "fuzz_world.hpp"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::World& world = fuzz::World::get();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(GameData::UserDataKey, fuzz::text(bytes, size));
    world.data->GetUserData();
    // Whatever was read, what the game writes back must read again as the same profile.
    const std::string written = GameData::toStoredText(world.data->UserData);
    const std::optional<GameData::UserDataModel> again = GameData::fromStoredText(written);
    if (!again || GameData::toStoredText(*again) != written) std::abort();
    return 0;
}

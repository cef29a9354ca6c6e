// The other stored records a start or a screen reads back: the chest opening under way, the
// season's division result and the keys of a match left running. The first byte picks which.
#include "fuzz_world.hpp"

#include "chests/chest_keys.hpp"
#include "chests/chest_opening.hpp"
#include "leagues/divisions_controller.hpp"
#include "rooms/match_save.hpp"

#include <cstring>

using namespace swish;

namespace {

const char* const kMatchKeys[] = {"GAME_TIMER",
                                  "GAME_OFFLINE_TIME",
                                  "GAME_RIVAL_BALL",
                                  "GAME_RIVAL_ID",
                                  "GAME_RIVAL_SCORES",
                                  "GAME_PLAYER_SCORES",
                                  "GAME_SCENE",
                                  "GAME_STAGE",
                                  "GAME_WIND",
                                  "GAME_PLAYER_STAMINA",
                                  "GAME_RIVAL_STAMINA",
                                  "GAME_RIVAL_STAGE_SCORE",
                                  "GAME_PLAYER_STAGE_SCORE"};

// Records of (key, type, 4 value bytes); a string value is the rest of the input.
void storeMatchKeys(const std::uint8_t* p, std::size_t n) {
    while (n >= 6) {
        const char* key = kMatchKeys[p[0] % std::size(kMatchKeys)];
        std::uint32_t raw = 0;
        std::memcpy(&raw, p + 2, 4);
        switch (p[1] % 3) {
        case 0:
            PlayerPrefs::SetInt(key, int(raw));
            break;
        case 1: {
            float f = 0;
            std::memcpy(&f, &raw, 4);
            PlayerPrefs::SetFloat(key, f);
            break;
        }
        default:
            PlayerPrefs::SetString(key, std::string(reinterpret_cast<const char*>(p + 6), n - 6));
            return;
        }
        p += 6;
        n -= 6;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    fuzz::World::get();
    PlayerPrefs::DeleteAll();
    const std::string rest = fuzz::text(bytes + 1, size - 1);
    switch (bytes[0] % 3) {
    case 0:
        PlayerPrefs::SetString(chest_keys::kOpening, rest);
        if (ChestOpenings::pendingOpening()) ChestOpenings::creditPending();
        break;
    case 1:
        PlayerPrefs::SetString(DivisionsController::kResultKey, rest);
        DivisionsController::pendingResult();
        break;
    default:
        storeMatchKeys(bytes + 1, size - 1);
        if (const auto saved = match_save::read()) match_save::advance(*saved, Clock::now());
        break;
    }
    return 0;
}

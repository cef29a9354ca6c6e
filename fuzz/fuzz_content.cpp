// Every content file, read by its own parser: the first byte picks the file, the rest is its
// text.
#include "fuzz_world.hpp"

#include "content/battle_pass_content.hpp"
#include "content/tutorial_steps.hpp"
#include "rooms/fake_avatars.hpp"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const std::string t = fuzz::text(bytes + 1, size - 1);
    std::vector<ContentError> errors;
    switch (bytes[0] % 11) {
    case 0:
        ContentLoader::parseRooms(t, errors);
        break;
    case 1:
        ContentLoader::parseLeagues(t, errors);
        break;
    case 2:
        ContentLoader::parsePositions(t, errors);
        break;
    case 3:
        ContentLoader::parseBalls(t, errors);
        break;
    case 4: {
        const ItemCatalogue items = ContentLoader::parseItems(t, errors);
        ContentLoader::checkItemCoverage(items, 12, errors);
        break;
    }
    case 5: {
        const LootboxTable table = ContentLoader::parseLootboxes(t, errors);
        ContentLoader::checkLootboxes(table, ItemCatalogue{}, 12, errors);
        break;
    }
    case 6:
        ContentLoader::parseDivisions(t, errors);
        break;
    case 7:
        ContentLoader::parseCourtLooks(t, errors);
        break;
    case 8:
        parseBattlePass(t, errors);
        break;
    case 9:
        parseTutorialSteps(t, errors);
        break;
    default:
        ContentLoader::checkAvatars(t, errors);
        parseAvatarSets(t, "avatars.json");
        break;
    }
    // Every problem must print: a message is built from the bad value itself.
    for (const ContentError& e : errors)
        (void)e.toString();
    return 0;
}

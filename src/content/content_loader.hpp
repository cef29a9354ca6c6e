#pragma once
#include "content/content_types.hpp"
#include "content/court_looks.hpp"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// One problem found in a content file. `row` is the index in the file's table (-1 = the file
// as a whole), `field` the field concerned (empty = the row as a whole).
struct ContentError {
    std::string file;
    int row = -1;
    std::string field;
    std::string message;

    std::string toString() const; // "rooms.json row 3 field entryFee: expected ..."
};

// Reads and validates the authored content files. A broken file never throws: it is reported
// with file, row and field, and the tables it should have filled stay empty.
class ContentLoader {
public:
    // Where the files are: the setter's folder, else $SWISH_CONTENT_DIR, else the build's
    // content folder.
    static std::filesystem::path contentDir();
    static void setContentDir(std::optional<std::filesystem::path> dir);
    // Back to the folder found without the setter; what is loaded stays when that is the same.
    static void useDefaultContentDir();

    // Loads every file once; later calls return the first result. Errors are logged.
    static bool ensureLoaded();
    static void unload(); // forget what was loaded (tests, changing folders)
    static const GameContent& content();
    static const std::vector<ContentError>& errors();
    // Raised by every load and unload, so holders of copies can tell the content changed.
    static unsigned generation();

    // Loads every file from `dir` without touching the shared content.
    static GameContent loadFrom(const std::filesystem::path& dir,
                                std::vector<ContentError>& errors);

    // Single files, from their text; `file` names the file in the errors.
    static std::vector<RoomRecord> parseRooms(const std::string& text,
                                                    std::vector<ContentError>& errors,
                                                    const std::string& file = "rooms.json");
    static LeagueTables parseLeagues(const std::string& text, std::vector<ContentError>& errors,
                                     const std::string& file = "leagues.json");
    static std::vector<ShootingPosition> parsePositions(const std::string& text,
                                                        std::vector<ContentError>& errors,
                                                        const std::string& file =
                                                            "positions.json");
    static std::vector<BallRecord> parseBalls(const std::string& text,
                                                  std::vector<ContentError>& errors,
                                                  const std::string& file = "balls.json");
    // The items, their level and price tables and the characteristic records; every index
    // the rules read is checked (each level of each rarity, each item league).
    static ItemCatalogue parseItems(const std::string& text, std::vector<ContentError>& errors,
                                    const std::string& file = "items.json");
    // Every league 1..`leagueCount` has cards of every rarity for its chests.
    static void checkItemCoverage(const ItemCatalogue& catalogue, int leagueCount,
                                  std::vector<ContentError>& errors,
                                  const std::string& file = "items.json");

    // The chest rows in id order; the four tutorial rows first, Cards covering Rare + Epic, no
    // spread above its base.
    static LootboxTable parseLootboxes(const std::string& text, std::vector<ContentError>& errors,
                                       const std::string& file = "lootboxes.json");
    // Every league 1..`leagueCount` has the chest rows the game asks for, and every card a row
    // can give has an item of its rarity to pick at the row's league.
    static void checkLootboxes(const LootboxTable& table, const ItemCatalogue& catalogue,
                               int leagueCount, std::vector<ContentError>& errors,
                               const std::string& file = "lootboxes.json");

    // The weekly divisions, lowest first: exactly `kDivisionCount` rows, bonuses that never fall.
    static constexpr int kDivisionCount = 13;
    static std::vector<DivisionRecord> parseDivisions(const std::string& text,
                                                      std::vector<ContentError>& errors,
                                                      const std::string& file = "divisions.json");

    static std::vector<CourtLook> parseCourtLooks(const std::string& text,
                                                  std::vector<ContentError>& errors,
                                                  const std::string& file = "court_looks.json");

    // The court looks are not part of `content()`: a broken look file does not stop the game, its
    // courts are drawn plain. Read from the content folder on first use, problems logged.
    static const std::vector<CourtLook>& courtLooks();
    static std::vector<CourtLook> loadCourtLooks(const std::filesystem::path& dir,
                                                 std::vector<ContentError>& errors);
    // Every room's court has a look.
    static void crossCheckLooks(const std::vector<CourtLook>& looks,
                                const std::vector<RoomRecord>& rooms,
                                std::vector<ContentError>& errors);

    // The made-up opponents' picture sets are not part of `content()` either: the game reads
    // them when it builds its opponent list, and a broken file leaves the guest as the only
    // rival. This names what is wrong with them, for the content check.
    static void checkAvatars(const std::string& text, std::vector<ContentError>& errors,
                             const std::string& file = "avatars.json");

    // Rules that span files (one league per room in both tables, one ball item per ball...).
    static void crossCheck(const GameContent& content, std::vector<ContentError>& errors);
};

// For `swish --check-content`: validates every file of the content folder, writes one line per
// problem to `errors`, and returns true when there is none.
bool checkAllContent(std::ostream& errors);

} // namespace swish

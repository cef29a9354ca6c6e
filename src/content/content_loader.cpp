#include "content/content_loader.hpp"

#include "content/battle_pass_content.hpp"
#include "content/lesson_content.hpp"
#include "content/row_reader.hpp"
#include "content/tutorial_steps.hpp"
#include "platform/core/log.hpp"

#include <cstdlib>
#include <ostream>
#include <set>

namespace swish {

namespace {

// State behind the static methods of ContentLoader. loaded says that a load was tried and ok that
// it had no errors, so a failed load is loaded without being ok.
struct SharedContent {
    bool loaded = false;
    bool ok = false;
    // Goes up at each load and each unload, so code that keeps something derived from the content
    // can compare numbers to see that it is stale. A first load gives 1, an unload 2, the next
    // load 3.
    unsigned generation = 0;
    // Set by setContentDir; while present it wins over the environment and the built-in directory.
    std::optional<std::filesystem::path> dirOverride;
    GameContent content;
    std::vector<ContentError> errors;
    std::optional<std::vector<CourtLook>> looks; // read when a court is first drawn
};

// Built on the first call, so it can be used whatever the order in which other static objects are
// initialised.
SharedContent& shared() {
    static SharedContent s;
    return s;
}

// The new player's starting cash; the first room must be affordable with it.
constexpr int StartingCash = 350;
// Distance of the hoop along z; shooting positions must have a smaller z.
constexpr float HoopZ = 12.25f;
// Upper limit for a position's power.
constexpr float PowerBarScale = 800.0f;
// Stage cohorts 2 to 6 make five entries: cohort 2 reads index 0 and cohort 6 reads index 4.
constexpr std::size_t StageCohorts = 5;

// ---- rooms ------------------------------------------------------------------------------

RoomRecord readRoom(RowReader& r) {
    // Reads the fields first and compares them afterwards. A comparison runs only if the fields it
    // names were read well, so a missing or mistyped field is not reported a second time as a
    // wrong value.
    RoomRecord room;
    r.integer("SceneId", room.SceneId, 0);
    r.text("SceneName", room.SceneName, Need::NonEmpty);
    r.text("SceneImage", room.SceneImage);
    r.text("TitleImage", room.TitleImage);
    r.text("StageName", room.StageName, Need::NonEmpty);
    r.integer("ScenePointsPrize", room.ScenePointsPrize, 0);
    r.integer("SceneTime", room.SceneTime, 1);
    // Read as a plain integer limited to 0 to 4, then cast, because the reader fills an int and
    // not the enum.
    int difficulty = 0;
    r.integer("Difficulty", difficulty, 0, 4);
    room.Difficulty = static_cast<Difficulty>(difficulty);
    r.text("title", room.title);
    r.integer("league", room.league, 1);
    r.integer("trophyMax", room.trophyMax, 1);
    r.integer("trophyOpen", room.trophyOpen, 0);
    r.integer("trophyMax2", room.trophyMax2, 1);
    r.integer("trophyOpen2", room.trophyOpen2, 0);
    r.integer("trophyWin", room.trophyWin, 1);
    r.integer("trophyLose", room.trophyLose, 0);
    r.integer("entryFee", room.entryFee, 1);
    r.floatPair("DeltaY", room.DeltaY, 0.0f);
    r.floatPair("DeltaZ", room.DeltaZ, 0.0f);

    // Rooms are found by position, so the stored id must repeat it: the third row has index 2 and
    // needs SceneId 2 and league 3.
    if (r.fieldOk("SceneId") && room.SceneId != r.index())
        r.fail("SceneId", "expected the room's position " + std::to_string(r.index()) +
                              ", found " + std::to_string(room.SceneId));
    if (r.fieldOk("league") && room.league != r.index() + 1)
        r.fail("league", "expected the room's position + 1 = " + std::to_string(r.index() + 1) +
                             ", found " + std::to_string(room.league));
    // The ceiling must be strictly above the opening count: opening at 100 with a ceiling of 100
    // is refused, 101 passes.
    if (r.fieldOk("trophyMax") && r.fieldOk("trophyOpen") && room.trophyMax <= room.trophyOpen)
        r.fail("trophyMax", "expected a ceiling above trophyOpen " +
                                std::to_string(room.trophyOpen));
    if (r.fieldOk("trophyMax2") && r.fieldOk("trophyOpen2") && room.trophyMax2 <= room.trophyOpen2)
        r.fail("trophyMax2", "expected a ceiling above trophyOpen2 " +
                                 std::to_string(room.trophyOpen2));
    // With entry 1 at 0.5, entry 0 may be at most 0.25; 0.3 is refused.
    if (r.fieldOk("DeltaY") && room.DeltaY[0] > room.DeltaY[1] * 0.5f)
        r.fail("DeltaY", "expected entry 0 (smallest spread) at most half of entry 1");
    return room;
}

// Checks that need more than one room, or the first room in particular. Errors carry the row of
// the later room, the one that breaks the order.
void checkRoomProgression(const std::vector<RoomRecord>& rooms, const std::string& file,
                          std::vector<ContentError>& errors) {
    // The checks below read rooms[0], so an empty table must leave here.
    if (rooms.empty()) return;
    if (rooms[0].trophyOpen != 0)
        errors.push_back({file, 0, "trophyOpen", "expected 0: the first room is open to all"});
    if (rooms[0].trophyOpen2 != 0)
        errors.push_back({file, 0, "trophyOpen2", "expected 0: the first room is open to all"});
    // A first room costing exactly 350 passes and 351 fails, since a new player could not enter
    // it.
    if (rooms[0].entryFee > StartingCash)
        errors.push_back({file, 0, "entryFee",
                          "expected at most the starting cash " + std::to_string(StartingCash) +
                              ", found " + std::to_string(rooms[0].entryFee)});
    // Starts at 1, as each room is compared with the one before it.
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        const auto& prev = rooms[i - 1];
        const auto& room = rooms[i];
        const int row = static_cast<int>(i);
        // Both trophy thresholds must rise strictly, so two rooms never open at the same count.
        // The entry fee below may stay equal but not drop: 100, 100, 200 passes.
        if (room.trophyOpen <= prev.trophyOpen)
            errors.push_back({file, row, "trophyOpen",
                              "expected more than the previous room's " +
                                  std::to_string(prev.trophyOpen)});
        if (room.trophyOpen2 <= prev.trophyOpen2)
            errors.push_back({file, row, "trophyOpen2",
                              "expected more than the previous room's " +
                                  std::to_string(prev.trophyOpen2)});
        if (room.entryFee < prev.entryFee)
            errors.push_back({file, row, "entryFee",
                              "expected at least the previous room's " +
                                  std::to_string(prev.entryFee)});
    }
    // insert reports false for a name already in the set, so the first room keeps the name and the
    // later one gets the error. Empty names are skipped, as readRoom requires a non-empty one.
    std::set<std::string> scenes;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (!rooms[i].SceneName.empty() && !scenes.insert(rooms[i].SceneName).second)
            errors.push_back({file, static_cast<int>(i), "SceneName",
                              "expected a court of its own, \"" + rooms[i].SceneName +
                                  "\" is already used by an earlier room"});
}

// ---- leagues ----------------------------------------------------------------------------

LeagueRecord readLeague(RowReader& r) {
    // Used for both league tables, so a rule added here applies to the AI table as well.
    LeagueRecord l;
    r.integer("league", l.league, 1);
    r.integer("SceneTime", l.SceneTime, 1);
    r.intList("stageTime", l.stageTime, 1);
    r.intList("stages", l.stages, 1);
    // From here on fields may be left out, but the range checks further down still look at the
    // resulting values.
    r.integer("commonCardsInOneTypeMax", l.commonCardsInOneTypeMax, 0, {}, Need::Optional);
    r.number("minDifficulty", l.minDifficulty, 0.0f, 1.0f, Need::Optional);
    r.number("maxDifficulty", l.maxDifficulty, 0.0f, 1.0f, Need::Optional);
    r.number("difficultyStep", l.difficultyStep, 0.0f, 1.0f, Need::Optional);
    r.number("targetWinrate", l.targetWinrate, 0.0f, 1.0f, Need::Optional);
    r.number("minDelayBetweenShoots", l.minDelayBetweenShoots, 0.0f, {}, Need::Optional);
    r.number("maxDelayBetweenShoots", l.maxDelayBetweenShoots, 0.0f, {}, Need::Optional);
    r.number("minForceWind", l.minForceWind, {}, {}, Need::Optional);
    r.number("maxForceWind", l.maxForceWind, {}, {}, Need::Optional);

    if (r.fieldOk("league") && l.league != r.index() + 1)
        r.fail("league", "expected the row's position + 1 = " + std::to_string(r.index() + 1) +
                             ", found " + std::to_string(l.league));
    // The match indexes both lists by stage cohort - 2, for the stage cohorts 2 to 6.
    if (r.fieldOk("stageTime") && l.stageTime.size() < StageCohorts)
        r.fail("stageTime", "expected one entry per stage cohort 2 to 6 (" +
                                std::to_string(StageCohorts) + "), found " +
                                std::to_string(l.stageTime.size()));
    // The length is compared with stageTime, not with five, so longer lists are accepted if both
    // have the same length.
    if (r.fieldOk("stageTime") && r.fieldOk("stages") && l.stageTime.size() != l.stages.size())
        r.fail("stages", "expected as many entries as stageTime (" +
                             std::to_string(l.stageTime.size()) + "), found " +
                             std::to_string(l.stages.size()));
    if (l.minDifficulty > l.maxDifficulty)
        r.fail("maxDifficulty", "expected at least minDifficulty");
    // Zero is refused too, as a step of 0 would never move the difficulty.
    if (l.difficultyStep <= 0) r.fail("difficultyStep", "expected a step above 0");
    if (l.minDelayBetweenShoots > l.maxDelayBetweenShoots)
        r.fail("maxDelayBetweenShoots", "expected at least minDelayBetweenShoots");
    if (l.minForceWind > l.maxForceWind) r.fail("maxForceWind", "expected at least minForceWind");
    return l;
}

// ---- positions --------------------------------------------------------------------------

ShootingPosition readPosition(RowReader& r) {
    ShootingPosition p;
    // The file holds whole coordinates while the record holds floats, so they are read into
    // integers and converted at the end.
    int x = 0, z = 0;
    r.integer("xPos", x, -5, 5);
    r.integer("zPos", z, 1);
    r.number("power", p.power, 1.0f, PowerBarScale);
    // The hoop is at 12.25, so z = 12 is accepted and 13 is refused.
    if (r.fieldOk("zPos") && static_cast<float>(z) >= HoopZ)
        r.fail("zPos", "expected a point in front of the hoop (below " +
                           std::to_string(static_cast<int>(HoopZ)) + ")");
    p.xPos = static_cast<float>(x);
    p.zPos = static_cast<float>(z);
    return p;
}

// ---- balls ------------------------------------------------------------------------------

BallRecord readBall(RowReader& r) {
    BallRecord b;
    r.number("Precision", b.Precision, 0.0f, 100.0f);
    r.number("Deviation", b.Deviation, 0.0f, 100.0f);
    r.number("Accuracy", b.Accuracy, 0.0f, 100.0f);
    r.number("RangedAcc", b.RangedAcc, 0.0f, 100.0f);
    r.number("Speed", b.Speed, 0.0f, 100.0f);
    r.integer("Price", b.Price, 0);
    r.text("Image", b.Image, Need::NonEmpty);
    r.text("Texture", b.Texture, Need::NonEmpty);
    r.integer("id", b.id, 0);
    r.integer("league", b.league, 1);
    r.integer("rarity", b.rarity, 0, 2);
    r.text("title", b.title, Need::NonEmpty);
    r.integer("cards", b.cards, 0);
    r.integer("Rewards", b.Rewards, 0);
    r.integer("power", b.power, 0);
    r.integer("bounce", b.bounce, 0);
    r.integer("spin", b.spin, 0);
    r.integer("accuracyOld", b.accuracyOld, 0);
    // A ball's id must equal its row, so an id can serve as an index into the table; a ball cannot
    // be moved or removed in the middle without renumbering those after it.
    if (r.fieldOk("id") && b.id != r.index())
        r.fail("id", "expected the ball's position " + std::to_string(r.index()) + ", found " +
                         std::to_string(b.id));
    return b;
}

} // namespace

// Leaves out the parts that do not apply: a negative row means the whole file and an empty field
// the whole row. For example "rooms.json row 2 field league: expected ..." or just "rooms.json:
// expected ...".
std::string ContentError::toString() const {
    std::string out = file;
    if (row >= 0) out += " row " + std::to_string(row);
    if (!field.empty()) out += " field " + field;
    return out + ": " + message;
}

// Tries the override, then the environment variable, then the directory fixed at build time, and
// last "content" relative to the working directory. A variable that is set but empty counts as not
// set.
std::filesystem::path ContentLoader::contentDir() {
    if (shared().dirOverride) return *shared().dirOverride;
    if (const char* env = std::getenv("SWISH_CONTENT_DIR"); env && *env) return env;
#ifdef SWISH_CONTENT_DIR
    return SWISH_CONTENT_DIR;
#else
    return "content";
#endif
}

// Unloads as well, since what is cached came from the old directory; the next access reads the new
// one.
void ContentLoader::setContentDir(std::optional<std::filesystem::path> dir) {
    shared().dirOverride = std::move(dir);
    unload();
}

// Does nothing without an override, which spares callers that reset often a needless reload.
void ContentLoader::useDefaultContentDir() {
    if (shared().dirOverride) setContentDir(std::nullopt);
}

bool ContentLoader::ensureLoaded() {
    auto& s = shared();
    // A failed load is remembered too: the files are not read again, nor the errors logged again,
    // until unload is called.
    if (s.loaded) return s.ok;
    s.errors.clear();
    s.content = loadFrom(contentDir(), s.errors);
    s.loaded = true;
    s.ok = s.errors.empty();
    ++s.generation;
    for (const auto& e : s.errors) Log::error("content: {}", e.toString());
    return s.ok;
}

// Empties the tables in place, so references handed out by content() now see empty tables, while a
// reference from courtLooks() is no longer valid.
void ContentLoader::unload() {
    auto& s = shared();
    s.loaded = false;
    s.ok = false;
    s.content = {};
    s.errors.clear();
    s.looks.reset();
    ++s.generation;
}

// Loads on first use and ignores the result: after a failed load the caller gets the tables that
// could be read, with others possibly empty.
const GameContent& ContentLoader::content() {
    ensureLoaded();
    return shared().content;
}

// A look is never worth refusing to start over: its problems are logged and the courts concerned
// are drawn plain.
const std::vector<CourtLook>& ContentLoader::courtLooks() {
    auto& s = shared();
    // The result is stored even when there were problems, so the warnings appear once and not at
    // each draw. The errors stay local and do not reach errors() or ok.
    if (!s.looks) {
        std::vector<ContentError> errors;
        s.looks = loadCourtLooks(contentDir(), errors);
        for (const auto& e : errors) Log::warn("content: {}", e.toString());
        if (!errors.empty()) Log::warn("content: the courts are drawn with the plain look");
    }
    return *s.looks;
}

const std::vector<ContentError>& ContentLoader::errors() { return shared().errors; }

unsigned ContentLoader::generation() { return shared().generation; }

GameContent ContentLoader::loadFrom(const std::filesystem::path& dir,
                                    std::vector<ContentError>& errors) {
    GameContent c;
    if (auto t = readContentFile(dir / "rooms.json", errors)) c.rooms = parseRooms(*t, errors);
    if (auto t = readContentFile(dir / "leagues.json", errors))
        c.leagues = parseLeagues(*t, errors);
    if (auto t = readContentFile(dir / "positions.json", errors))
        c.positions = parsePositions(*t, errors);
    if (auto t = readContentFile(dir / "balls.json", errors)) c.balls = parseBalls(*t, errors);
    if (auto t = readContentFile(dir / "items.json", errors)) {
        ItemCatalogue catalogue = parseItems(*t, errors);
        c.items = std::move(catalogue.items);
        c.itemsConfig = std::move(catalogue.config);
        c.itemCharacteristics = std::move(catalogue.characteristics);
    }
    if (auto t = readContentFile(dir / "lootboxes.json", errors))
        c.lootboxes = parseLootboxes(*t, errors);
    if (auto t = readContentFile(dir / "divisions.json", errors))
        c.divisions = parseDivisions(*t, errors);
    crossCheck(c, errors);
    return c;
}

std::vector<RoomRecord> ContentLoader::parseRooms(const std::string& text,
                                                        std::vector<ContentError>& errors,
                                                        const std::string& file) {
    auto rooms = readTable<RoomRecord>(text, file, "rooms", errors, readRoom);
    // The count before the check shows whether this check added anything, as the list may already
    // hold errors from other files. If it did, the table is emptied so that nobody works with
    // rooms in a broken order.
    const std::size_t before = errors.size();
    checkRoomProgression(rooms, file, errors);
    if (errors.size() != before) rooms.clear();
    return rooms;
}

LeagueTables ContentLoader::parseLeagues(const std::string& text,
                                         std::vector<ContentError>& errors,
                                         const std::string& file) {
    LeagueTables tables;
    auto doc = parseJsonDocument(text, file, errors);
    if (!doc) return tables;
    // Row -1 marks fields of the document itself, so their errors are printed without a row
    // number.
    RowReader top(*doc, file, -1, errors);
    top.integer("lastWinrateMatches", tables.lastWinrateMatches, 1);
    // The two tables are read independently: if one is missing or not a list, the other is still
    // checked.
    for (const char* key : {"leagues", "leaguesForAI2"}) {
        const Json* table = requireArray(*doc, key, file, errors);
        if (!table) continue;
        std::vector<LeagueRecord> rows;
        bool allOk = true;
        for (std::size_t i = 0; i < table->size(); ++i) {
            // The table's key is added to the file name, since row 3 exists in both tables and the
            // message must tell them apart.
            RowReader r((*table)[i], file + " " + key, static_cast<int>(i), errors);
            rows.push_back(readLeague(r));
            allOk = allOk && r.ok();
        }
        // One bad row empties the whole table: dropping just that row would shift the later
        // leagues out of step with their rooms. Rows after the bad one have still been read, so
        // their errors are reported too.
        if (!allOk) rows.clear();
        (std::string(key) == "leagues" ? tables.leagues : tables.leaguesForAI2) = std::move(rows);
    }
    return tables;
}

std::vector<ShootingPosition> ContentLoader::parsePositions(const std::string& text,
                                                            std::vector<ContentError>& errors,
                                                            const std::string& file) {
    auto positions = readTable<ShootingPosition>(text, file, "positions", errors, readPosition);
    // The fiery bonus starts the ball at position 3.
    if (!positions.empty() && positions.size() < 4) {
        errors.push_back({file, -1, "positions",
                          "expected at least 4 positions (index 3 is used), found " +
                              std::to_string(positions.size())});
        positions.clear();
    }
    return positions;
}

std::vector<BallRecord> ContentLoader::parseBalls(const std::string& text,
                                                      std::vector<ContentError>& errors,
                                                      const std::string& file) {
    return readTable<BallRecord>(text, file, "balls", errors, readBall);
}

// Checks without keeping anything, and is called from checkAllContent but not from the normal
// load, so a bad avatar list does not stop the game from starting.
void ContentLoader::checkAvatars(const std::string& text, std::vector<ContentError>& errors,
                                 const std::string& file) {
    auto doc = parseJsonDocument(text, file, errors);
    if (!doc) return;
    const std::size_t before = errors.size();
    std::size_t pictures = 0;
    for (const char* set : {"fakeAvatars", "fakeAvatarsNew", "fakeAvatarsNewWomens"}) {
        auto it = doc->find(set);
        if (it == doc->end()) {
            errors.push_back(
                {file, -1, set, "expected a list of picture names, the field is missing"});
            continue;
        }
        if (!it->is_array()) {
            errors.push_back({file, -1, set, "expected a list of picture names, found " +
                                                 RowReader::describe(*it)});
            continue;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            // The type is tested first because get would throw on an entry that is not text.
            const bool named = entry.is_string() && !entry.get<std::string>().empty();
            if (named) {
                ++pictures;
                continue;
            }
            errors.push_back({file, static_cast<int>(i), set,
                              "expected a picture name (a non-empty text), found " +
                                  RowReader::describe(entry)});
        }
    }
    // A single empty set is fine if another has a picture. With errors already reported for this
    // file, the missing pictures are not reported again.
    if (pictures == 0 && errors.size() == before)
        errors.push_back({file, -1, "", "expected at least one picture in the sets"});
}

void ContentLoader::crossCheck(const GameContent& c, std::vector<ContentError>& errors) {
    const auto roomCount = c.rooms.size();
    if (roomCount > 0) {
        const std::pair<const char*, const std::vector<LeagueRecord>*> tables[] = {
            {"leagues", &c.leagues.leagues}, {"leaguesForAI2", &c.leagues.leaguesForAI2}};
        for (const auto& [name, table] : tables)
            if (!table->empty() && table->size() != roomCount)
                errors.push_back({"leagues.json", -1, name,
                                  "expected one league per room (" + std::to_string(roomCount) +
                                      "), found " + std::to_string(table->size())});
    }
    if (!c.items.empty()) {
        for (const auto& ball : c.balls) {
            const std::string id = "Ball_" + std::to_string(ball.id);
            bool found = false;
            for (const auto& item : c.items)
                found = found || (item.id == id && item.type == ItemRecord::BallType);
            if (!found)
                errors.push_back({"items.json", -1, "id",
                                  "expected a ball item \"" + id + "\" for ball " +
                                      std::to_string(ball.id) + " of balls.json"});
        }
        bool defaultWater = false;
        for (const auto& item : c.items)
            defaultWater =
                defaultWater || (item.type == ItemRecord::WaterType && item.startEquiped);
        if (!defaultWater)
            errors.push_back({"items.json", -1, "startEquiped",
                              "expected one water item (type 6) equipped from the start"});
        if (!c.rooms.empty())
            checkItemCoverage({c.items, c.itemsConfig, c.itemCharacteristics},
                              static_cast<int>(c.rooms.size()), errors);
    }
    if (!c.items.empty() && !c.rooms.empty() && !c.lootboxes.rows.empty())
        checkLootboxes(c.lootboxes, {c.items, c.itemsConfig, c.itemCharacteristics},
                       static_cast<int>(c.rooms.size()), errors);
}

bool checkAllContent(std::ostream& out) {
    std::vector<ContentError> errors;
    const auto dir = ContentLoader::contentDir();
    const GameContent content = ContentLoader::loadFrom(dir, errors);
    ContentLoader::crossCheckLooks(ContentLoader::loadCourtLooks(dir, errors), content.rooms,
                                   errors);
    if (auto text = readContentFile(dir / "avatars.json", errors))
        ContentLoader::checkAvatars(*text, errors);
    loadTutorialSteps(dir, errors);
    loadBattlePass(dir, errors);
    loadLessonRules(dir, errors);
    for (const auto& e : errors) out << e.toString() << '\n';
    return errors.empty();
}

} // namespace swish

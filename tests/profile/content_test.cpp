#include "content/content_loader.hpp"
#include "content/lesson_content.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace swish;
using nlohmann::ordered_json;

namespace {

const std::filesystem::path shippedDir = SWISH_CONTENT_DIR;

// The ordered type keeps the keys in file order, so a test that changes one value and dumps the
// document again alters nothing else of its structure. A file that cannot be opened makes parse
// throw, which fails the calling test.
ordered_json readShipped(const std::string& file) {
    std::ifstream in(shippedDir / file);
    return ordered_json::parse(in);
}

// No errors give an empty string. The first error stands at position 0, which the duplicate look
// test uses to check which error comes first.
std::string joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.toString() + "\n";
    return out;
}

// A copy of the shipped content in a folder of its own, which a test may then break.
struct ContentFolder {
    std::filesystem::path dir;
    ContentFolder() {
        // The object's address and the running test's name keep folders of different tests and
        // objects apart. The test info is null outside a running test, so this struct can be built
        // only inside a test body.
        dir = std::filesystem::temp_directory_path() /
              ("swish_content_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name, and copy_file throws when
        // its target already exists.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(shippedDir))
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    }
    ~ContentFolder() { std::filesystem::remove_all(dir); }
    void write(const std::string& file, const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before write returns and a loader may read it at once.
        std::ofstream(dir / file, std::ios::trunc) << text;
    }
};

} // namespace

TEST(ContentTest, ShippedContentIsValid) {
    std::ostringstream errors;
    ContentLoader::setContentDir(shippedDir);
    EXPECT_TRUE(checkAllContent(errors)) << errors.str();
    // A valid folder must produce no output at all, so that any line written by the check stands
    // for a problem.
    EXPECT_EQ(errors.str(), "");

    const GameContent& c = ContentLoader::content();
    EXPECT_EQ(c.rooms.size(), 12u);
    EXPECT_EQ(c.leagues.leagues.size(), c.rooms.size());
    EXPECT_EQ(c.leagues.leaguesForAI2.size(), c.rooms.size());
    EXPECT_EQ(c.balls.size(), 11u);
    EXPECT_GE(c.positions.size(), 4u);
}

// The play rules the room table must satisfy, checked on the shipped values.
TEST(ContentTest, ShippedRoomsAreFairForANewPlayer) {
    std::vector<ContentError> errors;
    // The folder is passed in and the result is a copy, so this test does not depend on which
    // folder an earlier test selected.
    const GameContent c = ContentLoader::loadFrom(shippedDir, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    ASSERT_FALSE(c.rooms.empty());
    EXPECT_EQ(c.rooms[0].trophyOpen, 0);
    EXPECT_LE(c.rooms[0].entryFee, 350) << "a new profile affords the first room";
    // Starts at 1 because each room is compared with the one before it. The opening threshold and
    // the fee must rise strictly, while the trophies for a win may stay level from one room to the
    // next.
    for (std::size_t i = 1; i < c.rooms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(c.rooms[i].trophyOpen, c.rooms[i - 1].trophyOpen);
        EXPECT_GT(c.rooms[i].entryFee, c.rooms[i - 1].entryFee);
        EXPECT_GE(c.rooms[i].trophyWin, c.rooms[i - 1].trophyWin);
        EXPECT_LT(c.rooms[i].trophyLose, c.rooms[i].trophyWin);
    }
    for (const auto& room : c.rooms) {
        // The mapping jumps over one index: SceneId 5 gives 4 + 5 = 9 and SceneId 6 gives 5 + 6 =
        // 11, so 10 is left free for the tutorial court.
        const int build = room.SceneId < 6 ? 4 + room.SceneId : 5 + room.SceneId;
        EXPECT_NE(build, 10) << "build index 10 is the tutorial court";
        // Scene names count from 1 and ids from 0, so SceneId 0 belongs to "Court1".
        EXPECT_EQ(room.SceneName, "Court" + std::to_string(room.SceneId + 1));
    }
}

// One way to damage a single row, with the place the error must name. The row counts from 0 and
// serves both to pick the row to break and to check the reported number. The field is the reported
// path, which may reach into a nested list, as in "chs[0].type".
struct BrokenRow {
    const char* file;
    const char* table;
    int row;
    const char* field;
    std::function<void(ordered_json&)> breakIt;
    const char* expected; // the start of the message text
};

TEST(ContentTest, BrokenRowNamesFileRowAndField) {
    const BrokenRow cases[] = {
        {"rooms.json", "rooms", 3, "entryFee", [](auto& r) { r["entryFee"] = "lots"; },
         "expected an integer"},
        {"rooms.json", "rooms", 2, "SceneId", [](auto& r) { r["SceneId"] = 7; },
         "expected the room's position 2"},
        {"rooms.json", "rooms", 5, "DeltaY", [](auto& r) { r["DeltaY"] = {1.0}; },
         "expected a list of two numbers"},
        {"rooms.json", "rooms", 1, "Difficulty", [](auto& r) { r["Difficulty"] = 9; },
         "expected an integer from 0 to 4"},
        {"rooms.json", "rooms", 4, "SceneName", [](auto& r) { r.erase("SceneName"); },
         "expected a value"},
        {"balls.json", "balls", 6, "id", [](auto& r) { r["id"] = 60; },
         "expected the ball's position 6"},
        {"balls.json", "balls", 0, "Speed", [](auto& r) { r["Speed"] = 140; },
         "expected a number from 0 to 100"},
        {"positions.json", "positions", 1, "zPos", [](auto& r) { r["zPos"] = 13; },
         "expected a point in front of the hoop"},
        {"positions.json", "positions", 0, "power", [](auto& r) { r["power"] = "far"; },
         "expected a number"},
        {"leagues.json", "leagues", 4, "stageTime", [](auto& r) { r["stageTime"] = {30, 20}; },
         "expected one entry per stage cohort"},
        {"leagues.json", "leaguesForAI2", 0, "league", [](auto& r) { r["league"] = 3; },
         "expected the row's position + 1"},
        {"items.json", "items", 2, "chs[0].type", [](auto& r) { r["chs"][0]["type"] = 11; },
         "expected an integer from 0 to 4"},
        {"items.json", "items", 1, "startEquiped", [](auto& r) { r["startEquiped"] = 1; },
         "expected true or false"},
        {"court_looks.json", "looks", 2, "skyTop", [](auto& r) { r["skyTop"] = "blue"; },
         "expected a colour \"#rrggbb\""},
        {"court_looks.json", "looks", 6, "sceneryColors",
         [](auto& r) { r["sceneryColors"][1] = "#12345"; }, "expected a colour"},
        {"court_looks.json", "looks", 0, "floorTint", [](auto& r) { r["floorTint"] = "#ff3030"; },
         "expected a light tint"},
        {"court_looks.json", "looks", 3, "scenery", [](auto& r) { r["scenery"] = "castle"; },
         "expected one of none, fence, bricks"},
        {"court_looks.json", "looks", 5, "sceneryColors",
         [](auto& r) { r["sceneryColors"] = {"#ffffff", "#000000", "#ffffff"}; },
         "expected at least 4 colours for stands"},
        {"court_looks.json", "looks", 1, "wallCap", [](auto& r) { r["wallCap"] = "#ffffff"; },
         "expected a wall for the cap"},
        {"court_looks.json", "looks", 4, "groundDepth", [](auto& r) { r["groundDepth"] = 500; },
         "expected a number from 1 to 180"},
        {"court_looks.json", "looks", 3, "court", [](auto& r) { r.erase("court"); },
         "expected a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table + " " + c.field);
        ordered_json doc = readShipped(c.file);
        c.breakIt(doc[c.table][c.row]);
        std::vector<ContentError> errors;
        const std::string text = doc.dump();
        const std::string file = c.file;
        bool tableDropped = true;
        if (file == "rooms.json") tableDropped = ContentLoader::parseRooms(text, errors).empty();
        if (file == "balls.json") tableDropped = ContentLoader::parseBalls(text, errors).empty();
        if (file == "positions.json")
            tableDropped = ContentLoader::parsePositions(text, errors).empty();
        if (file == "items.json") tableDropped = ContentLoader::parseItems(text, errors).items.empty();
        if (file == "court_looks.json")
            tableDropped = ContentLoader::parseCourtLooks(text, errors).empty();
        if (file == "leagues.json") {
            const LeagueTables tables = ContentLoader::parseLeagues(text, errors);
            tableDropped = (std::string(c.table) == "leagues" ? tables.leagues
                                                             : tables.leaguesForAI2)
                               .empty();
        }
        EXPECT_TRUE(tableDropped);

        ASSERT_EQ(errors.size(), 1u) << joined(errors);
        const ContentError& e = errors[0];
        const std::string expectedFile =
            file == "leagues.json" ? file + " " + c.table : file;
        EXPECT_EQ(e.file, expectedFile);
        EXPECT_EQ(e.row, c.row);
        EXPECT_EQ(e.field, c.field);
        EXPECT_EQ(e.message.rfind(c.expected, 0), 0u) << e.message;
    }
}

// These rules compare a room with its neighbours or with fixed limits, so every changed value has
// a valid type. Room 6 with trophyOpen 0, for example, no longer lies above room 5, and a first
// fee of 400 is more than the 350 a new profile owns.
TEST(ContentTest, RoomProgressionRulesAreEnforced) {
    const std::pair<std::function<void(ordered_json&)>, const char*> cases[] = {
        {[](auto& rooms) { rooms[0]["entryFee"] = 400; }, "rooms.json row 0 field entryFee"},
        {[](auto& rooms) { rooms[0]["trophyOpen"] = 10; }, "rooms.json row 0 field trophyOpen"},
        {[](auto& rooms) { rooms[6]["trophyOpen"] = 0; }, "rooms.json row 6 field trophyOpen"},
        {[](auto& rooms) { rooms[8]["entryFee"] = 60; }, "rooms.json row 8 field entryFee"},
        {[](auto& rooms) { rooms[9]["SceneName"] = "Court1"; },
         "rooms.json row 9 field SceneName"},
    };
    for (const auto& [breakIt, where] : cases) {
        ordered_json doc = readShipped("rooms.json");
        breakIt(doc["rooms"]);
        std::vector<ContentError> errors;
        EXPECT_TRUE(ContentLoader::parseRooms(doc.dump(), errors).empty()) << where;
        bool found = false;
        // One changed value can upset more than one rule, so the wanted error may stand anywhere
        // in the list and others beside it are accepted.
        for (const auto& e : errors) found = found || e.toString().rfind(where, 0) == 0;
        EXPECT_TRUE(found) << where << "\n" << joined(errors);
    }
}

// Each court is drawn from one look; a court left without one is an authoring slip the check
// reports, though the game still draws it plain.
TEST(ContentTest, EveryRoomCourtHasExactlyOneLook) {
    ordered_json looks = readShipped("court_looks.json");
    // Row 3 now repeats a court that another row already has. The error is expected on the
    // repeating row, and as the first one in the list.
    looks["looks"][3]["court"] = "Court1";
    std::vector<ContentError> errors;
    EXPECT_TRUE(ContentLoader::parseCourtLooks(looks.dump(), errors).empty());
    const std::string duplicate = "court_looks.json row 3 field court: expected one look per court";
    EXPECT_EQ(joined(errors).rfind(duplicate, 0), 0u) << joined(errors);

    ContentFolder folder;
    looks = readShipped("court_looks.json");
    looks["looks"].erase(4); // Court5's
    folder.write("court_looks.json", looks.dump());
    ContentLoader::setContentDir(folder.dir);
    std::ostringstream out;
    EXPECT_FALSE(checkAllContent(out));
    // The text has no row number, because the problem is a row that does not exist.
    const std::string missing =
        "court_looks.json field court: expected a look for the court \"Court5\"";
    EXPECT_NE(out.str().find(missing), std::string::npos) << out.str();
    EXPECT_TRUE(ContentLoader::ensureLoaded()) << "a missing look does not stop the game";
    ContentLoader::setContentDir(shippedDir);
}

// The opponents' picture sets are checked too: a broken file would leave only the guest rival.
TEST(ContentTest, CheckReportsABrokenAvatarsFile) {
    // Read as raw text and not as JSON, because the first case needs the file cut in the middle.
    const std::string shipped = [] {
        std::ifstream in(shippedDir / "avatars.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    struct Case {
        const char* name;
        std::string text; // empty: the file is removed
        std::string expected;
    };
    // The cases go from text that cannot be parsed, through a wrong overall shape, to single bad
    // entries. The "bad entry" case has two faults, the number 7 in one set and an empty name in
    // another, and only the first is looked for.
    const Case cases[] = {
        {"truncated", shipped.substr(0, shipped.size() / 2),
         "avatars.json: expected JSON text ([json.exception.parse_error.101] parse error at line"},
        {"missing", "", "avatars.json: cannot open "},
        {"not an object", "[\"Marcus\"]",
         "avatars.json: expected a JSON object at the top, found array"},
        {"set missing", R"({"fakeAvatars": ["Marcus"], "fakeAvatarsNew": ["Jordan"]})",
         "avatars.json field fakeAvatarsNewWomens: expected a list of picture names, the field "
         "is missing"},
        {"set not a list",
         R"({"fakeAvatars": "Marcus", "fakeAvatarsNew": [], "fakeAvatarsNewWomens": []})",
         "avatars.json field fakeAvatars: expected a list of picture names, found"},
        {"bad entry",
         R"({"fakeAvatars": ["Marcus", 7], "fakeAvatarsNew": [], "fakeAvatarsNewWomens": [""]})",
         "avatars.json row 1 field fakeAvatars: expected a picture name (a non-empty text), found"},
        {"empty entry",
         R"({"fakeAvatars": ["Marcus"], "fakeAvatarsNew": [], "fakeAvatarsNewWomens": [""]})",
         "avatars.json row 0 field fakeAvatarsNewWomens: expected a picture name"},
        {"no pictures", R"({"fakeAvatars": [], "fakeAvatarsNew": [], "fakeAvatarsNewWomens": []})",
         "avatars.json: expected at least one picture in the sets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder folder;
        if (c.text.empty()) std::filesystem::remove(folder.dir / "avatars.json");
        else folder.write("avatars.json", c.text);
        ContentLoader::setContentDir(folder.dir);
        std::ostringstream out;
        EXPECT_FALSE(checkAllContent(out));
        EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
        // Only the broken file is reported.
        std::istringstream lines(out.str());
        // Every output line must start with the file's name, so an error about another file, or a
        // message that runs over two lines, fails here.
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(line.rfind("avatars.json", 0), 0u) << line;
    }
    // Each folder is deleted at the end of its pass, so until this call the loader is still
    // pointed at a path that no longer exists.
    ContentLoader::setContentDir(shippedDir);
}

TEST(ContentTest, FileThatIsNotJsonIsReportedWithoutCrashing) {
    // In turn: no text, text cut off, a list at the top, a table that is not a list, and a row
    // that is not an object.
    for (const char* text :
         {"", "{\"rooms\": [", "[1,2,3]", "{\"rooms\": 5}", "{\"rooms\": [7]}"}) {
        std::vector<ContentError> errors;
        EXPECT_TRUE(ContentLoader::parseRooms(text, errors).empty()) << text;
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_EQ(errors[0].file, "rooms.json");
        EXPECT_EQ(errors[0].message.rfind("expected", 0), 0u) << errors[0].message;
    }
}

// Three files are damaged at once and one load has to report all of it, so a missing positions
// file must not keep the rules between the other files from running.
TEST(ContentTest, CrossFileRulesAreChecked) {
    ContentFolder folder;
    ordered_json items = readShipped("items.json");
    // A reference into the document, so assigning the filtered list to it further down changes
    // what is written to the folder.
    auto& list = items["items"];
    ordered_json kept = ordered_json::array();
    for (const auto& item : list) {
        const auto id = item["id"].get<std::string>();
        // Drops the item of ball 4 and every item whose id begins with "Water", which leaves one
        // ball without its item and no water item to start with.
        if (id != "Ball_4" && id.rfind("Water", 0) != 0) kept.push_back(item);
    }
    list = kept;
    folder.write("items.json", items.dump());
    ordered_json leagues = readShipped("leagues.json");
    // Takes the last of 12 leagues away and leaves leaguesForAI2 whole, hence the "found 11" in
    // the expected text.
    leagues["leagues"].erase(leagues["leagues"].size() - 1);
    folder.write("leagues.json", leagues.dump());
    std::filesystem::remove(folder.dir / "positions.json");

    std::vector<ContentError> errors;
    ContentLoader::loadFrom(folder.dir, errors);
    const std::string all = joined(errors);
    EXPECT_NE(all.find("items.json field id: expected a ball item \"Ball_4\""), std::string::npos)
        << all;
    EXPECT_NE(all.find("items.json field startEquiped: expected one water item"),
              std::string::npos) << all;
    EXPECT_NE(all.find("leagues.json field leagues: expected one league per room (12), found 11"),
              std::string::npos) << all;
    EXPECT_NE(all.find("positions.json: cannot open"), std::string::npos) << all;
}

TEST(ContentTest, CheckReportsEveryProblemOfTheFolderItReads) {
    ContentFolder folder;
    folder.write("balls.json", "{\"balls\": [{\"id\": 0}]}");
    ContentLoader::setContentDir(folder.dir);
    std::ostringstream out;
    EXPECT_FALSE(checkAllContent(out));
    EXPECT_NE(out.str().find("balls.json row 0 field Precision: expected a value"),
              std::string::npos) << out.str();
    // A dropped table makes ensureLoaded fail, unlike a missing look, which only checkAllContent
    // counts as a failure.
    EXPECT_FALSE(ContentLoader::ensureLoaded());
    EXPECT_TRUE(ContentLoader::content().balls.empty()) << "a broken table is not half used";
    EXPECT_EQ(ContentLoader::content().rooms.size(), 12u) << "the other files still load";
    ContentLoader::setContentDir(shippedDir);
}

// A broken lesson file is named by the check, and the lesson then plays the career's throw with
// no hints rather than half of the file's numbers.
TEST(ContentTest, ABrokenLessonFileIsNamedAndTheLessonFallsBackToThePlainThrow) {
    struct Case {
        const char* field;
        std::function<void(ordered_json&)> breakIt;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"swipeGain", [](auto& d) { d["swipeGain"] = 2; }, "expected a number from 0 to 1"},
        {"hintSofter", [](auto& d) { d["hintSofter"] = ""; }, "expected a text that is not empty"},
        {"naturalSwipe", [](auto& d) { d["easedFrom"] = 0.6; },
         "expected a length from easedFrom to easedTo"},
        {"assistPrecision", [](auto& d) { d.erase("assistPrecision"); }, "expected a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ordered_json doc = readShipped("lesson.json");
        c.breakIt(doc);
        ContentFolder folder;
        folder.write("lesson.json", doc.dump());
        ContentLoader::setContentDir(folder.dir);
        std::ostringstream out;
        EXPECT_FALSE(checkAllContent(out));
        EXPECT_NE(out.str().find(std::string("lesson.json field ") + c.field + ": " + c.message),
                  std::string::npos)
            << out.str();
        const LessonRules& rules = lessonRules();
        EXPECT_EQ(rules.swipeGain, 1.0f);
        EXPECT_EQ(rules.assistPrecision, 0.0f);
        EXPECT_TRUE(rules.hintSofter.empty());
    }
    ContentLoader::setContentDir(shippedDir);
    EXPECT_LT(lessonRules().swipeGain, 1.0f) << "the shipped lesson forgives";
}

namespace {

// The path to the first number in a document: {"rooms", 3, "entryFee"} as keys and indices.
bool firstNumber(ordered_json& j, std::vector<std::string>& path, ordered_json*& found) {
    if (j.is_number()) {
        found = &j;
        return true;
    }
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            path.push_back(key);
            if (firstNumber(value, path, found)) return true;
            path.pop_back();
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            path.push_back("[" + std::to_string(i) + "]");
            if (firstNumber(j[i], path, found)) return true;
            path.pop_back();
        }
    }
    return false;
}

} // namespace

// A number beyond the double range cannot be held by any parser; the check names where it is
// instead of ending the program.
TEST(ContentTest, ANumberBeyondTheDoubleRangeIsNamedByFileRowAndField) {
    for (const auto& entry : std::filesystem::directory_iterator(shippedDir)) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ordered_json doc = readShipped(file);
        std::vector<std::string> path;
        ordered_json* number = nullptr;
        if (!firstNumber(doc, path, number)) continue;
        *number = 123456789.25;
        std::string text = doc.dump();
        text.replace(text.find("123456789.25"), 12, "1e400");

        ContentFolder folder;
        folder.write(file, text);
        ContentLoader::setContentDir(folder.dir);
        std::ostringstream out;
        EXPECT_FALSE(checkAllContent(out));
        std::string where = file;
        if (path.size() >= 3 && path[1][0] == '[') {
            where += " row " + path[1].substr(1, path[1].size() - 2) + " field " + path[2];
            for (std::size_t i = 3; i < path.size(); ++i)
                where += (path[i][0] == '[' ? "" : ".") + path[i];
        } else {
            where += " field " + path[0];
            for (std::size_t i = 1; i < path.size(); ++i)
                where += (path[i][0] == '[' ? "" : ".") + path[i];
        }
        EXPECT_NE(out.str().find(where + ": expected a number from -1.8e308 to 1.8e308, found 1e400"),
                  std::string::npos)
            << out.str();
    }
    ContentLoader::setContentDir(shippedDir);
}

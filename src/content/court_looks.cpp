/*
 * Turns the text of the court look file into CourtLook rows and finds a look by its court's name.
 * Loading reads the file, has readTable call readCourtLook for each row, then looks for courts
 * listed twice; an error in either step leaves the list empty. The table in sceneryKinds drives
 * the parsing: it supplies the accepted scenery names, the names shown in error messages and the
 * least number of colours. The comparison with the rooms is a separate step, as it needs both
 * tables loaded.
 */
#include "content/court_looks.hpp"

#include "content/content_loader.hpp"
#include "content/row_reader.hpp"

#include <algorithm>
#include <set>

namespace swish {
namespace {

// Below this in any channel the floor's painted lines sink into the wood.
constexpr float kDarkestTint = 128 / 255.0f;
constexpr float kFarthestGround = 180; // the camera sees 200 m

// Joins the names in table order for the error message, as in "none, fence, bricks".
std::string kindNames() {
    std::string names;
    for (const SceneryKindInfo& k : sceneryKinds())
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

// Reads the kind first because it decides how many colours the row needs. With an unknown kind the
// function stops, so height and colours go unchecked until the kind is right.
void readScenery(RowReader& r, CourtLook& look) {
    std::string kind;
    r.text("scenery", kind, Need::NonEmpty);
    const SceneryKindInfo* info = nullptr;
    for (const SceneryKindInfo& k : sceneryKinds())
        if (k.name == kind) info = &k;
    // A missing or empty kind has been reported by text() already; going on would add a second
    // error for the same field.
    if (!r.fieldOk("scenery")) return;
    if (!info)
        return r.fail("scenery", "expected one of " + kindNames() + ", found \"" + kind + "\"");
    look.scenery = info->kind;
    r.number("sceneryHeight", look.sceneryHeight, 0.25f, 2.0f, Need::Optional);
    r.colorList("sceneryColors", look.sceneryColors,
                info->colorCount > 0 ? Need::Required : Need::Optional);
    // Only a list that was read is counted, so a missing one is reported once. A harbor needs 4
    // colours: 3 fail here, while 5 pass because the number is a minimum.
    if (r.fieldOk("sceneryColors") && look.sceneryColors.size() < info->colorCount)
        r.fail("sceneryColors", "expected at least " + std::to_string(info->colorCount) +
                                    " colours for " + kind + " (" + std::string(info->colors) +
                                    "), found " + std::to_string(look.sceneryColors.size()));
}

// Starts from the defaults of CourtLook, so an absent optional field, or one that fails, keeps its
// default. Reading continues after a failure, which lets one pass report several problems of a
// row.
CourtLook readCourtLook(RowReader& r) {
    CourtLook look;
    r.text("court", look.court, Need::NonEmpty);
    r.color("skyTop", look.skyTop);
    r.color("skyHorizon", look.skyHorizon);
    r.color("ground", look.ground);
    r.number("groundDepth", look.groundDepth, 1.0f, kFarthestGround, Need::Optional);
    r.color("floorTint", look.floorTint, Need::Optional);
    r.color("light", look.light, Need::Optional);
    r.number("lightIntensity", look.lightIntensity, 0.0f, 2.0f, Need::Optional);
    r.color("ambient", look.ambient, Need::Optional);
    r.color("wall", look.wall);
    r.color("wallCap", look.wallCap);
    r.color("sun", look.sun);
    r.number("sunAzimuth", look.sunAzimuth, -40.0f, 40.0f, Need::Optional);
    r.number("sunElevation", look.sunElevation, 0.0f, 60.0f, Need::Optional);
    readScenery(r, look);

    const Color t = look.floorTint;
    // The darkest channel decides: a tint with full red and green but blue below the limit is
    // refused. The test is skipped when the colour itself could not be read.
    if (r.fieldOk("floorTint") && std::min({t.r, t.g, t.b}) < kDarkestTint)
        r.fail("floorTint", "expected a light tint (every channel at least #80) so the painted "
                            "lines stay readable");
    if (look.wallCap && !look.wall) r.fail("wallCap", "expected a wall for the cap to sit on");
    return look;
}

// Reports the later row of a pair: if rows 0 and 2 name the same court, the error carries row 2.
void checkOneLookPerCourt(const std::vector<CourtLook>& looks, const std::string& file,
                          std::vector<ContentError>& errors) {
    std::set<std::string> courts;
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (!courts.insert(looks[i].court).second)
            errors.push_back({file, static_cast<int>(i), "court",
                              "expected one look per court, \"" + looks[i].court +
                                  "\" has one in an earlier row"});
}

} // namespace

// Built on the first call and kept for the whole run, so pointers and references to its entries
// stay valid. None has to stay first, because sceneryKindInfo falls back to the front entry.
const std::vector<SceneryKindInfo>& sceneryKinds() {
    static const std::vector<SceneryKindInfo> kinds = {
        {SceneryKind::None, "none", "", 0},
        {SceneryKind::Fence, "fence", "planks, rails", 2},
        {SceneryKind::Bricks, "bricks", "bricks, mortar", 2},
        {SceneryKind::Trees, "trees", "trunks, leaves, more leaf shades", 2},
        {SceneryKind::Buildings, "buildings", "windows, walls, more wall shades", 2},
        {SceneryKind::Harbor, "harbor", "water, crane and posts, hull, deck", 4},
        {SceneryKind::Beach, "beach", "water, palm trunks, palm leaves", 3},
        {SceneryKind::Stands, "stands", "seats, steps, lamps, banners, crowd shades", 4},
    };
    return kinds;
}

const SceneryKindInfo& sceneryKindInfo(SceneryKind kind) {
    for (const SceneryKindInfo& k : sceneryKinds())
        if (k.kind == kind) return k;
    return sceneryKinds().front();
}

CourtLook CourtLook::plain() {
    CourtLook look;
    look.wall = Color::fromBytes(38, 70, 128);
    look.wallCap = Color::fromBytes(240, 140, 40);
    return look;
}

// The name must match exactly, including case. The result points into `looks`, so it is valid only
// while that vector lives and is not changed.
const CourtLook* findCourtLook(const std::vector<CourtLook>& looks, std::string_view court) {
    for (const CourtLook& look : looks)
        if (look.court == court) return &look;
    return nullptr;
}

std::vector<CourtLook> ContentLoader::parseCourtLooks(const std::string& text,
                                                      std::vector<ContentError>& errors,
                                                      const std::string& file) {
    auto looks = readTable<CourtLook>(text, file, "looks", errors, readCourtLook);
    // The caller's list may already hold errors from other files, so growth is measured instead of
    // testing for empty. After a broken row `looks` is empty here and the check adds nothing.
    const std::size_t before = errors.size();
    checkOneLookPerCourt(looks, file, errors);
    if (errors.size() != before) looks.clear();
    return looks;
}

std::vector<CourtLook> ContentLoader::loadCourtLooks(const std::filesystem::path& dir,
                                                     std::vector<ContentError>& errors) {
    auto text = readContentFile(dir / "court_looks.json", errors);
    return text ? parseCourtLooks(*text, errors) : std::vector<CourtLook>{};
}

void ContentLoader::crossCheckLooks(const std::vector<CourtLook>& looks,
                                    const std::vector<RoomRecord>& rooms,
                                    std::vector<ContentError>& errors) {
    if (looks.empty()) return; // the file's own errors already say why
    // Rooms without a scene name are skipped. Two rooms sharing a court that has no look give two
    // errors.
    for (const RoomRecord& room : rooms)
        if (!room.SceneName.empty() && !findCourtLook(looks, room.SceneName))
            errors.push_back({"court_looks.json", -1, "court",
                              "expected a look for the court \"" + room.SceneName +
                                  "\" of rooms.json; it would be drawn plain"});
}

} // namespace swish

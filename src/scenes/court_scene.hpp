#pragma once
#include <string>
#include <vector>

namespace swish {

class Engine;
class GameObject;

// Court scenes. League courts take build indices 4 to 9, one per distinct court scene name of
// the room table in room order, and continue at 11 when there are more than six; the tutorial
// court "_1SportHoll" is build index 10 (the index the match save leaves out).
inline constexpr int kFirstLeagueCourtIndex = 4;
inline constexpr int kLastLeagueCourtIndex = 9;
inline constexpr int kTutorialCourtIndex = 10;
inline constexpr const char* kTutorialCourtName = "_1SportHoll";

// The hoop's centre on every court.
inline constexpr float kHoopX = 0, kHoopY = 3.3f, kHoopZ = 12.25f;
// The painted half court, in metres: its width, and its depth from the shooter's side to the
// back line under the hoop.
inline constexpr float kCourtWidth = 15, kCourtNear = -3, kCourtFar = 14;

// The league court scene names with their build indices, from the loaded room table.
struct CourtEntry {
    std::string name;
    int buildIndex = 0;
};
std::vector<CourtEntry> leagueCourts();

// Builds the court (floor, board, rim, triggers, camera, hoop, match controller and its screen)
// into the active scene. `buildIndex` picks the court variants: 4 is the first league court,
// 10 the tutorial court.
void buildCourtScene(int buildIndex);
void buildTutorialCourt();

// Registers every league court and the tutorial court with the engine.
void registerCourtScenes(Engine& engine);

// The match screen alone, under a new "Canvas" root.
GameObject& buildMatchScreen();

} // namespace swish

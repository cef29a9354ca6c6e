#pragma once
#include "platform/ui/color.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

// What stands beyond a court's back line, each built from plain shapes.
enum class SceneryKind { None, Fence, Bricks, Trees, Buildings, Harbor, Beach, Stands };

struct SceneryKindInfo {
    SceneryKind kind;
    std::string_view name;   // as written in court_looks.json
    std::string_view colors; // what its sceneryColors are for, in order
    std::size_t colorCount;  // how many it needs at least
};
const std::vector<SceneryKindInfo>& sceneryKinds();
const SceneryKindInfo& sceneryKindInfo(SceneryKind kind);

// How one court scene looks in the match: sky, light, the ground around the court, the wall
// behind it and the scenery beyond. The defaults are the plain court's.
struct CourtLook {
    std::string court; // the court scene's name
    Color skyTop = Color::fromBytes(52, 118, 204);
    Color skyHorizon = Color::fromBytes(196, 222, 244);
    Color ground = Color::fromBytes(62, 92, 70);
    float groundDepth = 36; // metres of ground behind the court's far line
    Color floorTint = Color::white();
    Color light = Color::fromBytes(255, 248, 235);
    float lightIntensity = 0.85f;
    Color ambient = Color::fromBytes(110, 115, 130);
    std::optional<Color> wall;
    std::optional<Color> wallCap;
    std::optional<Color> sun; // a sun or moon in the sky
    float sunAzimuth = 15;    // degrees right of the hoop as the shooter faces it
    float sunElevation = 22;  // degrees above the horizon
    SceneryKind scenery = SceneryKind::None;
    std::vector<Color> sceneryColors;
    float sceneryHeight = 1; // scales how tall buildings and trees stand

    // A court without a look of its own: a low blue wall with an orange cap, nothing beyond.
    static CourtLook plain();
};

// The look of `court` among `looks`, or nullptr.
const CourtLook* findCourtLook(const std::vector<CourtLook>& looks, std::string_view court);

} // namespace swish

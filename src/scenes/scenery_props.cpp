#include "scenes/scenery_props.hpp"

#include "scenes/court_scene.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>

namespace swish {
namespace {

// How far the camera sees, in metres.
constexpr float kFarthest = 195;

// A fixed value in [0, 1) for each prop index and purpose: the scenery varies from prop to prop,
// the same in every run.
float spread(int index, int purpose) {
    // Unsigned arithmetic wraps on overflow, which this mixing relies on. Index 0 with purpose 0
    // stays 0 through all steps, so the first plank of the fence gets no extra height.
    std::uint32_t h = std::uint32_t(index) * 0x9E3779B1u ^ std::uint32_t(purpose) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result is just below 1. ShadedBatches::pick
    // needs this, as a value of 1 would index past its last batch.
    return float(h & 0xFFFFFFu) / float(1u << 24);
}

// Purposes for spread(), so two properties of one prop do not move together.
enum Purpose { Height, Width, Gap, Shade, Lit, Offset, Size, Empty };

// Unit shapes, scaled into place by PropBatch.
const Mesh& unitBox() {
    // Built at the first call and shared by all later ones.
    static const Mesh m = Mesh::box({1, 1, 1});
    return m;
}
const Mesh& unitQuad() {
    static const Mesh m = Mesh::quad({1, 1});
    return m;
}
const Mesh& unitSphere() {
    // The radius is 1, so a sphere's scale is its radii, while a box's scale is its full size.
    static const Mesh m = Mesh::sphere(1, 8, 14);
    return m;
}
const Mesh& unitCylinder() {
    static const Mesh m = Mesh::cylinder(1, 1, 10);
    return m;
}

// The scale applies to the shape first and the translation after it, so the centre is not scaled.
Mat4 placed(Vec3 centre, Vec3 scale) {
    return glm::scale(glm::translate(Mat4(1), centre), scale);
}

Material lit(Color c, float specular = 0.05f) {
    return Material{.color = c, .texture = {}, .lit = true, .specular = specular};
}
// Lamps, lit windows and the sun give light rather than take it.
Material glowing(Color c) {
    return Material{.color = c, .texture = {}, .lit = false, .specular = 0};
}

Color halfway(Color a, Color b) {
    return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1};
}

// A look with too few colours still builds: the missing ones come out grey.
Color colorAt(const CourtLook& look, std::size_t i) {
    return i < look.sceneryColors.size() ? look.sceneryColors[i] : Color::gray();
}

// One layer per shade of a list that starts at `first`: `pick` gives each prop its shade.
struct ShadedBatches {
    std::vector<PropBatch> batches;
    // Comparing before subtracting keeps the unsigned difference from wrapping. With `first` = 1,
    // four colours give 3 batches and a single colour gives none.
    ShadedBatches(const CourtLook& look, std::size_t first)
        : batches(look.sceneryColors.size() > first ? look.sceneryColors.size() - first : 0) {}
    // Returns null when the look has no shades, and callers then leave the prop out. With 3
    // shades, a spread of 0.7 gives 2.1 and so batch 2.
    PropBatch* pick(int index) {
        if (batches.empty()) return nullptr;
        return &batches[std::size_t(spread(index, Shade) * float(batches.size()))];
    }
    // Moves the meshes out, so call it once, after the last pick, with the same `first` as the
    // constructor. Unused shades are skipped but keep their number, so "Leaves0" can be followed
    // by "Leaves2".
    void addTo(std::vector<SceneryLayer>& layers, const CourtLook& look, std::size_t first,
               const char* name, bool glow) {
        for (std::size_t i = 0; i < batches.size(); ++i) {
            if (batches[i].mesh.indices.empty()) continue;
            const Color c = colorAt(look, first + i);
            layers.push_back(
                {name + std::to_string(i), glow ? glowing(c) : lit(c), std::move(batches[i].mesh)});
        }
    }
};

// ---- fence: wooden planks on two rails ----------------------------------------------------

std::vector<SceneryLayer> fence(const CourtLook& look) {
    constexpr float z = 18.5f, pitch = 0.3f, halfWidth = 24;
    PropBatch planks, rails;
    int i = 0;
    // A plank is 0.26 wide and the step is 0.3, which leaves a gap of 0.04 between neighbours.
    for (float x = -halfWidth; x <= halfWidth; x += pitch, ++i) {
        const float h = 2.0f + 0.1f * spread(i, Height);
        // Centring at half the height puts the plank's foot at ground level, whatever its height.
        planks.quad({x, h / 2, z}, {0.26f, h});
    }
    // The rails' front faces lie 0.03 behind the planks, so the two never share a plane.
    for (float y : {0.45f, 1.55f})
        rails.box({0, y, z + 0.06f}, {2 * halfWidth, 0.14f, 0.06f});
    return {{"Planks", lit(colorAt(look, 0)), std::move(planks.mesh)},
            {"Rails", lit(colorAt(look, 1)), std::move(rails.mesh)}};
}

// ---- bricks: a tall wall with mortar joints, each row half a brick along -----------------

std::vector<SceneryLayer> bricks(const CourtLook& look) {
    constexpr float front = 18.5f, height = 4.2f, halfWidth = 25;
    constexpr float row = 0.42f, brick = 1.0f, joint = 0.05f, jointsReach = 24;
    PropBatch wall, mortar;
    wall.box({0, height / 2, front + 0.2f}, {2 * halfWidth, height, 0.4f});
    mortar.box({0, height + 0.07f, front + 0.2f}, {2 * halfWidth + 0.2f, 0.14f, 0.5f});
    const int rows = int(height / row);
    // The joints lie slightly in front of the wall's face; in the same plane the two would flicker
    // against each other.
    const float face = front - 0.01f;
    // Starts at 1 because the lower edge of row 0 is the ground.
    for (int r = 1; r < rows; ++r)
        mortar.quad({0, r * row, face}, {2 * halfWidth, joint});
    // Odd rows shift by half a brick: upright joints stand at -24, -23 and so on in even rows, and
    // at -23.5, -22.5 in odd ones.
    for (int r = 0; r < rows; ++r)
        for (float x = -jointsReach + (r % 2) * brick / 2; x <= jointsReach; x += brick)
            mortar.quad({x, r * row + row / 2, face}, {joint, row});
    return {{"Bricks", lit(colorAt(look, 0)), std::move(wall.mesh)},
            {"Mortar", lit(colorAt(look, 1)), std::move(mortar.mesh)}};
}

// ---- trees: two rows of round crowns on trunks --------------------------------------------

std::vector<SceneryLayer> trees(const CourtLook& look) {
    constexpr int kTrees = 14;
    PropBatch trunks;
    ShadedBatches leaves(look, 1);
    for (int i = 0; i < kTrees; ++i) {
        // Odd trees form the back row. They stand 6 further away and get a taller trunk and a
        // larger crown, so they show above the front row.
        const int backRow = i % 2;
        const float x = -27 + i * 4.0f + 1.5f * spread(i, Offset);
        const float z = 21 + backRow * 6.0f + 2 * spread(i, Gap);
        const float trunk = (2.6f + 1.2f * spread(i, Height) + backRow) * look.sceneryHeight;
        const float crown = (1.9f + 0.8f * spread(i, Size) + backRow * 0.5f) * look.sceneryHeight;
        trunks.cylinder({x, trunk / 2, z}, 0.22f + 0.05f * backRow, trunk);
        // Three overlapping spheres make an uneven crown. The main one has its centre 0.6 crown
        // radii above the trunk's top, so it reaches 0.4 radii below it and hides the trunk's end.
        if (PropBatch* b = leaves.pick(i)) {
            b->sphere({x, trunk + crown * 0.6f, z}, Vec3(crown));
            b->sphere({x + crown * 0.55f, trunk + crown * 1.1f, z + 0.4f}, Vec3(crown * 0.7f));
            b->sphere({x - crown * 0.5f, trunk + crown * 0.9f, z + 0.2f}, Vec3(crown * 0.75f));
        }
    }
    // Colour 0 is for the trunks; the leaf shades start at 1, matching the offset given to
    // `leaves`.
    std::vector<SceneryLayer> layers{{"Trunks", lit(colorAt(look, 0)), std::move(trunks.mesh)}};
    leaves.addTo(layers, look, 1, "Leaves", false);
    return layers;
}

// ---- buildings: two rows of towers with lit windows, rising from below the ground so a roof
// court sees them go down past its parapet ---------------------------------------------------

void tower(PropBatch& walls, PropBatch& windows, int index, float x, float width, float height,
           float front) {
    constexpr float base = -40, depth = 10, lowestWindow = -14;
    constexpr float column = 1.8f, floor = 2.6f;
    // The box runs from the base up to `height`: a tower of height 20 is 60 tall with its centre
    // at -10.
    walls.box({x, (base + height) / 2, front + depth / 2}, {width, height - base, depth});
    // At least one column, even on a narrow tower. A width of 7 gives 6.2 / 1.8, so 3 columns, and
    // the first stands 1.8 left of the centre.
    const int columns = std::max(1, int((width - 0.8f) / column));
    const float firstX = x - (columns - 1) * column / 2;
    // Counts dark windows as well as lit ones, so each window has its own draw. The factor 997
    // keeps the draws of two towers apart as long as a tower has fewer than 997 windows.
    int w = 0;
    // A floor gets windows only if it fits completely below the roof; about 55 in 100 of them are
    // lit.
    for (float y = lowestWindow; y + floor < height; y += floor)
        for (int c = 0; c < columns; ++c, ++w)
            if (spread(index * 997 + w, Lit) < 0.55f)
                windows.quad({firstX + c * column, y + floor / 2, front - 0.05f}, {0.9f, 1.3f});
}

std::vector<SceneryLayer> buildings(const CourtLook& look) {
    struct Row {
        float front, reach, minHeight, heightRange;
    };
    // The far row comes first and is taller, 20 to 56 against 8 to 28 before the look's height
    // factor, so it rises behind the near one.
    const Row rows[] = {{72, 60, 20, 36}, {42, 45, 8, 20}};
    PropBatch windows;
    ShadedBatches walls(look, 1);
    // Runs on across both rows, so the second row does not repeat the sizes of the first.
    int index = 0;
    for (const Row& row : rows)
        for (float x = -row.reach; x < row.reach; ++index) {
            const float width = 6 + 5 * spread(index, Width);
            const float height =
                (row.minHeight + row.heightRange * spread(index, Height)) * look.sceneryHeight;
            const float front = row.front + 4 * spread(index, Offset);
            // Without wall shades the tower is left out together with its windows.
            if (PropBatch* b = walls.pick(index))
                tower(*b, windows, index, x + width / 2, width, height, front);
            // Moves past this tower plus a gap of 1 to 5. This happens even if no tower was added,
            // otherwise the loop would not end.
            x += width + 1 + 4 * spread(index, Gap);
        }
    std::vector<SceneryLayer> layers;
    walls.addTo(layers, look, 1, "Towers", false);
    layers.push_back({"Windows", glowing(colorAt(look, 0)), std::move(windows.mesh)});
    return layers;
}

// ---- water to the horizon from where the ground ends ---------------------------------------

SceneryLayer water(const CourtLook& look, float shore, float level) {
    PropBatch sea;
    // The plane is centred, so it is pushed out by half its depth: a shore at 35 gives a depth of
    // 160, a centre at 115 and a far edge at 195.
    const float depth = kFarthest - shore;
    sea.add(Mesh::plane({400, depth}), glm::translate(Mat4(1), Vec3(0, level, shore + depth / 2)));
    return {"Water", lit(colorAt(look, 0), 0.6f), std::move(sea.mesh)};
}

// ---- harbor: a quay with bollards, a crane and a moored ship --------------------------------

std::vector<SceneryLayer> harbor(const CourtLook& look) {
    const float quay = kCourtFar + look.groundDepth, level = -0.9f;
    PropBatch edge, steel, hull, deck;
    // `level` is negative, so this box fills the height between the water and the ground at 0.
    edge.box({0, level / 2, quay}, {400, -level, 0.3f});
    for (float x = -20; x <= 20; x += 4)
        steel.cylinder({x, 0.25f, quay - 0.5f}, 0.18f, 0.5f);
    // The crane stands on a pier to the left, its jib reaching over the water.
    const float craneX = -8, craneZ = quay + 14, top = 13;
    for (float dx : {-1.6f, 1.6f})
        steel.box({craneX + dx, top / 2, craneZ}, {0.5f, top, 0.5f});
    for (float y : {top * 0.35f, top * 0.7f})
        steel.box({craneX, y, craneZ}, {3.7f, 0.4f, 0.4f});
    // The jib is off centre: it reaches 11.5 to the right of the crane and 3.5 to the left. The
    // thin box below hangs from its underside at height 13.
    steel.box({craneX + 4, top + 0.4f, craneZ}, {15, 0.8f, 0.8f});
    steel.box({craneX + 10, top - 2.5f, craneZ}, {0.06f, 5, 0.06f});
    steel.box({craneX - 2.5f, top + 1.3f, craneZ}, {2.4f, 1.6f, 1.2f});
    // The ship lies out in the water to the right.
    const float shipX = 7, shipZ = quay + 32;
    // The hull's bottom meets the water level at -0.9 and its top is at 2.7, where the deck
    // begins. The deck ends at 3, where the block on it stands. Changing one height means moving
    // the parts above it.
    hull.box({shipX, 0.9f, shipZ}, {26, 3.6f, 6});
    deck.box({shipX, 2.85f, shipZ}, {26.2f, 0.3f, 6.2f});
    deck.box({shipX + 6, 5, shipZ}, {6, 4, 5});
    hull.cylinder({shipX + 6, 8, shipZ}, 0.7f, 2.4f);
    // The water takes colour 0, so the other parts start at 1; the quay's edge is a darker tone of
    // the ground colour.
    return {water(look, quay, level),
            {"QuayEdge", lit(look.ground * 0.8f), std::move(edge.mesh)},
            {"Crane", lit(colorAt(look, 1), 0.2f), std::move(steel.mesh)},
            {"Hull", lit(colorAt(look, 2), 0.2f), std::move(hull.mesh)},
            {"Deck", lit(colorAt(look, 3)), std::move(deck.mesh)}};
}

// ---- beach: sand down to the sea, and palms leaning over it --------------------------------

void palm(PropBatch& trunk, PropBatch& leaves, Vec3 foot, float lean) {
    constexpr int kSegments = 7, kLeaves = 7;
    constexpr float segment = 0.95f;
    // The point where the next segment starts; after the loop it is the top of the trunk, where
    // the leaves are attached.
    Vec3 at = foot;
    for (int k = 0; k < kSegments; ++k) {
        // The tilt grows evenly along the trunk, so it bends: a lean of 0.35 gives 0.05 for the
        // first segment and 0.35 for the last.
        const float tilt = lean * float(k + 1) / kSegments;
        // Turning by -tilt around z leans the segment towards positive x. The step in `at` uses
        // the same direction, so the signs must change together or the segments come apart.
        const Mat4 m = glm::rotate(glm::translate(Mat4(1), at), -tilt, Vec3(0, 0, 1));
        // The cylinder is centred on its origin; the shift by half its unit height, applied before
        // the scale, makes it stand on `at`.
        trunk.add(unitCylinder(),
                  glm::translate(glm::scale(m, Vec3(0.2f, segment, 0.2f)), Vec3(0, 0.5f, 0)));
        at += Vec3(std::sin(tilt), std::cos(tilt), 0) * segment;
    }
    for (int j = 0; j < kLeaves; ++j) {
        const float turn = 2 * glm::pi<float>() * float(j) / kLeaves;
        Mat4 m = glm::rotate(glm::translate(Mat4(1), at), turn, Vec3(0, 1, 0));
        m = glm::rotate(m, -0.45f, Vec3(0, 0, 1)); // drooping outward
        // The leaf is a flattened sphere pushed out by 1.7 with a radius of 1.9, so its inner end
        // still overlaps the top of the trunk.
        leaves.add(unitSphere(),
                   glm::scale(glm::translate(m, Vec3(1.7f, 0, 0)), Vec3(1.9f, 0.1f, 0.5f)));
    }
}

std::vector<SceneryLayer> beach(const CourtLook& look) {
    const float shore = kCourtFar + look.groundDepth;
    PropBatch trunks, leaves;
    // A positive lean bends to the right and a negative one to the left, so all three palms lean
    // towards the middle.
    palm(trunks, leaves, {-9, 0, shore - 3}, 0.35f);
    palm(trunks, leaves, {11, 0, shore - 1}, -0.3f);
    palm(trunks, leaves, {-19, 0, shore - 2}, 0.2f);
    return {water(look, shore, -0.2f),
            {"PalmTrunks", lit(colorAt(look, 1)), std::move(trunks.mesh)},
            {"PalmLeaves", lit(colorAt(look, 2)), std::move(leaves.mesh)}};
}

// ---- stands: tiers of seats up to the hall's back wall, lamps and banners above -----------

std::vector<SceneryLayer> stands(const CourtLook& look) {
    constexpr int kTiers = 12;
    constexpr float first = 19.9f, tread = 1.0f, rise = 0.6f, halfWidth = 36;
    constexpr float crowdReach = 30, seat = 0.62f;
    PropBatch seats, steps, lamps, rig, halos, banners;
    ShadedBatches crowd(look, 4);
    int person = 0;
    for (int k = 0; k < kTiers; ++k) {
        const float z = first + k * tread, top = 0.9f + k * rise;
        (k % 2 ? steps : seats).box({0, top / 2, z}, {2 * halfWidth, top, tread});
        for (float x = -crowdReach; x <= crowdReach; x += seat, ++person)
            if (spread(person, Empty) > 0.15f)
                if (PropBatch* b = crowd.pick(person))
                    b->quad({x + 0.2f * spread(person, Offset), top + 0.25f, z + 0.1f},
                            {0.38f, 0.5f});
    }
    const float back = first + kTiers * tread;
    steps.box({0, 20, back + 0.5f}, {2 * halfWidth, 40, 1});
    // Bare bulbs in a row read as stray dots on the screen; hung under hoods from a dark rig,
    // each in a soft halo on the wall, they read as the hall's lights.
    constexpr float lampY = 15.2f;
    rig.box({0, lampY + 0.75f, back - 0.3f}, {38, 0.22f, 0.22f});
    for (float x = -18; x <= 18; x += 4) {
        lamps.sphere({x, lampY, back - 0.75f}, Vec3(0.4f));
        rig.box({x, lampY + 0.45f, back - 0.6f}, {1.0f, 0.42f, 0.8f});
        halos.sphere({x, lampY, back - 0.02f}, {1.05f, 1.05f, 0.02f});
    }
    for (float x : {-5.5f, 5.5f})
        banners.box({x, 9, back - 0.1f}, {4, 1.6f, 0.1f});
    std::vector<SceneryLayer> layers{
        {"Seats", lit(colorAt(look, 0)), std::move(seats.mesh)},
        {"Steps", lit(colorAt(look, 1)), std::move(steps.mesh)},
        {"Lamps", glowing(colorAt(look, 2)), std::move(lamps.mesh)},
        {"LampRig", lit(Color::fromBytes(40, 40, 46), 0.3f), std::move(rig.mesh)},
        {"LampHalos", glowing(halfway(colorAt(look, 2), colorAt(look, 1))), std::move(halos.mesh)},
        {"Banners", lit(colorAt(look, 3), 0.2f), std::move(banners.mesh)}};
    crowd.addTo(layers, look, 4, "Crowd", false);
    return layers;
}

} // namespace

// Appends a transformed copy of `part`. It must not be this batch's own mesh, because the vertex
// list grows while `part` is being read.
void PropBatch::add(const Mesh& part, const Mat4& place) {
    // Taken before any vertex is added: the part's indices count from its own first vertex, so in
    // a batch that already holds 24 vertices, index 3 becomes 27.
    const auto first = std::uint32_t(mesh.vertices.size());
    // Uneven scales, such as those of the flat palm leaves, would tilt plainly transformed normals
    // off the surface; the inverse transpose keeps them perpendicular. It needs a scale other than
    // zero on each axis.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(place));
    for (Vertex v : part.vertices) {
        v.position = Vec3(place * glm::vec4(v.position, 1));
        v.normal = glm::normalize(normals * v.normal);
        mesh.vertices.push_back(v);
    }
    for (std::uint32_t i : part.indices)
        mesh.indices.push_back(first + i);
}

void PropBatch::box(Vec3 centre, Vec3 size) {
    add(unitBox(), placed(centre, size));
}

void PropBatch::quad(Vec3 centre, Vec2 size) {
    // A quad has no thickness, but its z scale must stay 1 so that the matrix can be inverted in
    // add().
    add(unitQuad(), placed(centre, Vec3(size, 1)));
}

void PropBatch::sphere(Vec3 centre, Vec3 radii) {
    add(unitSphere(), placed(centre, radii));
}

// Radius and height scale a cylinder of radius 1 and height 1, and `centre` is its middle, not its
// foot.
void PropBatch::cylinder(Vec3 centre, float radius, float height) {
    add(unitCylinder(), placed(centre, {radius, height, radius}));
}

std::vector<SceneryLayer> buildScenery(const CourtLook& look) {
    switch (look.scenery) {
    case SceneryKind::None:
        return {};
    case SceneryKind::Fence:
        return fence(look);
    case SceneryKind::Bricks:
        return bricks(look);
    case SceneryKind::Trees:
        return trees(look);
    case SceneryKind::Buildings:
        return buildings(look);
    case SceneryKind::Harbor:
        return harbor(look);
    case SceneryKind::Beach:
        return beach(look);
    case SceneryKind::Stands:
        return stands(look);
    }
    // Reached only by a value outside the listed kinds, which gives no scenery.
    return {};
}

} // namespace swish

/*
 * Lays out the opponent search screen on one canvas and connects it to an OpponentManager. The
 * manager is created early, and the parts that change during the search are stored in its fields
 * as references while the layout is built. Labels and plates that stay the same are created
 * without a reference. The rival's side also gets a masked strip of faces placed over the rival's
 * photo.
 */
#include "scenes/opponents_scene.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "rooms/opponent_manager.hpp"
#include "rooms/opponents_names.hpp"

namespace swish {
namespace {

using ui::Layout;

// These two helpers dereference the result of getComponent directly, so the object passed in must
// already carry the component asked for.
Ref<Image> image(GameObject& obj) { return obj.getComponent<Image>()->ref<Image>(); }
Ref<Text> text(GameObject& obj) { return obj.getComponent<Text>()->ref<Text>(); }

} // namespace

void buildOpponentsScene() {
    GameObject& canvas = ui::makeCanvas("Canvas");
    ui::makeImage(canvas, "Background", "menu_background", Layout::fill());
    OpponentManager& manager = GameObject::create("OpponentManager").addComponent<OpponentManager>();

    // The picture and its title start with no sprite name. Only the outer picture is handed to the
    // manager; the title hangs below it as a child.
    GameObject& court = ui::makeImage(canvas, "SceneImage", "", Layout::at({0, 520}, {1000, 560}));
    ui::makeImage(court, "TitleImage", "", Layout::at({0, -200}, {600, 140}));
    manager.SceneImage = image(court);
    manager.Awards = text(ui::makeText(canvas, "Awards", "", 72,
                                       {.layout = Layout::at({0, 160}, {600, 110}),
                                        .color = Color{1.0f, 0.62f, 0.1f, 1}}));
    ui::makeText(canvas, "PrizeLabel", "PRIZE", 40, {.layout = Layout::at({0, 230}, {400, 60})});
    ui::makeImage(canvas, "PrizeCoin", "coin", Layout::at({-170, 160}, {90, 90}));
    ui::makeImage(canvas, "VersusPlate", "card", Layout::at({0, -330}, {1000, 560}));
    ui::makeText(canvas, "Versus", "VS", 110, {.layout = Layout::at({0, -260}, {220, 140}),
                                               .color = Color{1.0f, 0.62f, 0.1f, 1}, .bold = true});
    // The two sides mirror each other around x = 0: the user stands at -270 and the rival at 270,
    // each with the name 210 units below the photo's centre.
    manager.UserPhoto = image(ui::makeImage(canvas, "UserPhoto", "UserAvatar", Layout::at({-270, -260}, {300, 300})));
    manager.PlayerName = text(ui::makeText(canvas, "PlayerName", "", 48,
                                           {.layout = Layout::at({-270, -470}, {460, 90}), .bold = true}));
    manager.RivalPhoto = image(ui::makeImage(canvas, "RivalPhoto", "NoAvatar", Layout::at({270, -260}, {300, 300})));
    manager.RivalName = text(ui::makeText(canvas, "RivalName", "", 48,
                                          {.layout = Layout::at({270, -470}, {460, 90}), .bold = true}));
    // Position and size equal those of RivalPhoto, so the window with the running faces covers
    // exactly the place of the rival's photo. Move or resize the two together.
    GameObject& mask = ui::makeMask(canvas, "Mask", Layout::at({270, -260}, {300, 300}));
    // The strip stands on the mask's floor and slides down through it, so the faces are laid
    // upwards from its foot; it moves by ten face spacings before it starts again.
    GameObject& strip = ui::makeImage(
        mask, opponents_screen::searchStrip, "",
        {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {300, 3180}});
    for (int face = 0; face < OpponentManager::kSearchStripFaces; ++face) {
        // 150 is half the mask's height of 300, so face 0 starts out in the middle of the window
        // and each later face stands one spacing higher.
        const float y = 150 + face * OpponentManager::kSearchStripFaceSpacing;
        // The index ends the name, which gives each face a name of its own under the strip.
        ui::makeImage(strip, opponents_screen::facePrefix + std::to_string(face), "NoAvatar",
                      {.anchorMin = {0.5f, 0},
                       .anchorMax = {0.5f, 0},
                       .position = {0, y},
                       .size = {270, 270}});
    }
    // The manager receives the mask object itself, not an image, and through it the strip and
    // faces that hang below.
    manager.Mask = mask.ref();
    GameObject& black = ui::makePanel(canvas, "BlackEffect", Layout::fill(), Color::black());
    manager.BlackEffect = image(black);
}

} // namespace swish

#include "scenes/opponents_scene.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "rooms/opponent_manager.hpp"

namespace swish {
namespace {

using ui::Layout;

Ref<Image> image(GameObject& obj) { return obj.getComponent<Image>()->ref<Image>(); }
Ref<Text> text(GameObject& obj) { return obj.getComponent<Text>()->ref<Text>(); }

} // namespace

void buildOpponentsScene() {
    GameObject& canvas = ui::makeCanvas("Canvas");
    ui::makePanel(canvas, "Background", Layout::fill(), Color{0.09f, 0.12f, 0.2f, 1});
    OpponentManager& manager = GameObject::create("OpponentManager").addComponent<OpponentManager>();

    GameObject& court = ui::makeImage(canvas, "SceneImage", "", Layout::at({0, 520}, {1000, 560}));
    ui::makeImage(court, "TitleImage", "", Layout::at({0, -200}, {600, 140}));
    manager.SceneImage = image(court);
    manager.Awards = text(ui::makeText(canvas, "Awards", "", 72,
                                       {.layout = Layout::at({0, 160}, {600, 110}),
                                        .color = Color{1.0f, 0.62f, 0.1f, 1}}));
    manager.UserPhoto = image(ui::makeImage(canvas, "UserPhoto", "", Layout::at({-270, -260}, {300, 300})));
    manager.PlayerName = text(ui::makeText(canvas, "PlayerName", "", 48,
                                           {.layout = Layout::at({-270, -470}, {460, 90})}));
    manager.RivalPhoto = image(ui::makeImage(canvas, "RivalPhoto", "", Layout::at({270, -260}, {300, 300})));
    manager.RivalName = text(ui::makeText(canvas, "RivalName", "", 48,
                                          {.layout = Layout::at({270, -470}, {460, 90})}));
    GameObject& mask = ui::makeElement(canvas, "Mask", Layout::at({270, -260}, {300, 300}));
    ui::makeImage(mask, "Image", "", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                      .size = {300, 3180}});
    manager.Mask = mask.ref();
    GameObject& black = ui::makePanel(canvas, "BlackEffect", Layout::fill(), Color::black());
    manager.BlackEffect = image(black);
}

} // namespace swish

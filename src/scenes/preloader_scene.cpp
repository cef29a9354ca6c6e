/*
 * Sets up the starting scene in three steps: the objects that carry the game's services, the
 * canvas with logo and privacy dialog, and finally GameData, filled from the loaded content.
 * GameData is where the rooms, balls and avatar sets read here are handed on to the rest of the
 * game.
 */
#include "scenes/preloader_scene.hpp"
#include "scenes/privacy_dialog.hpp"

#include "content/content_loader.hpp"
#include "sound/audio_manager.hpp"
#include "menu/wait_panel.hpp"
#include "monetization/ads_handler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "profile/preloader_names.hpp"
#include "profile/save_controller.hpp"
#include "rooms/fake_avatars.hpp"
#include "services/analytics_controller.hpp"
#include "services/attribution_controller.hpp"
#include "services/measurement_manager.hpp"
#include "services/fb_manager.hpp"
#include "services/online_controller.hpp"

namespace swish {

void buildPreloaderScene() {
    // The cohort holder comes first: it draws a new install's groups in its awake, before any
    // other component of this scene starts.
    GameObject::create("FBManager").addComponent<FBManager>();
    GameObject::create("AnalyticsController").addComponent<AnalyticsController>();
    GameObject::create("AttributionController").addComponent<AttributionController>();
    GameObject::create("MeasurementManager").addComponent<MeasurementManager>();
    GameObject::create("SaveController").addComponent<SaveController>();
    GameObject::create("AudioManager").addComponent<AudioManager>();
    GameObject::create("OnlineController").addComponent<OnlineController>();
    makeAdsHandler();
    makeWaitPanel();

    GameObject& canvas = ui::makeCanvas("Canvas");
    ui::makeImage(canvas, "Background", "preloader_background");
    GameObject& logo = ui::makeImage(canvas, preloader_screen::logoImage, "logo");
    // The image is made without a layout argument, so the logo is moved down by changing its local
    // position afterwards.
    logo.transform().localPosition.y = -200;
    // The GameData made by this function does not exist yet at this point, so the dialog must not
    // count on it while it is being built.
    buildPrivacyDialog(canvas);

    // The fields are filled after addComponent has returned, so the component's constructor cannot
    // rely on the rooms, balls or flags set below.
    GameData& data = GameObject::create("GameData").addComponent<GameData>();
    const GameContent& content = ContentLoader::content();
    data.ScenesList = content.rooms;
    data.Balls = content.balls;
    data.useStreamingAssets = true;
    data.useLootboxController = true;
    // The avatar pictures the made-up opponents come from, as the scene would hold them.
    if (auto sets = loadAvatarSets(ContentLoader::contentDir() / "avatars.json")) {
        data.streamingAssets.fakeAvatars = sets->fakeAvatars;
        data.streamingAssets.fakeAvatarsNew = sets->fakeAvatarsNew;
        data.streamingAssets.fakeAvatarsNewWomens = sets->fakeAvatarsNewWomens;
    }
}

} // namespace swish

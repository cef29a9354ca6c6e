/*
 * Drives the profile dialog and the settings page through a running menu and checks what they
 * show, store and play. Most presses go through tap, which clicks whatever lies under the pointer,
 * so a control that is covered fails the test as it would fail a player. Changes are read twice
 * where they must last: at once from the live game data or the sound backend, and again after
 * relaunch has read them back from storage. Tests with a table of cases start each interactive
 * case with a relaunch, so that no open dialog carries over.
 */
#include "career_fixture.hpp"

#include "menu/menu_screen_names.hpp"
#include "menu/profile_controller.hpp"
#include "menu/settings_controller.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "profile/privacy_names.hpp"
#include "sound/audio_manager.hpp"

#include <cmath>

namespace swish::test {
namespace {

// The profile dialog and the settings page over a running menu, with a sound backend that
// keeps what would have been heard.
class ProfileSettings : public CareerFixture {
public:
    // The screen size comes first, so that canvases made by the base set-up already see it. The
    // recording backend goes in before the music starts, as the music must play through it for
    // speaker() to report its volume.
    void SetUp() override {
        Canvas::setScreenSize({1080, 1920});
        CareerFixture::SetUp();
        Audio::install(std::make_unique<NullAudioBackend>(Audio::defaultSoundDir()));
        AudioManager::resetProcessState();
        AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    }

    // The cast holds only while the backend installed in SetUp is in place.
    NullAudioBackend& speaker() { return *static_cast<NullAudioBackend*>(Audio::backend()); }

    // Taps the middle of `obj` as a finger does: whatever the pointer finds there takes it, so
    // a shade left over the menu swallows the tap.
    void tap(GameObject* obj) {
        // A failed ASSERT leaves only this helper and the calling test carries on, so one missing
        // object can bring further failures after it.
        ASSERT_NE(obj, nullptr);
        GameObject* root = obj;
        while (root->parent()) root = root->parent();
        // The canvas is looked up on the topmost parent, since it turns the object's centre into
        // the screen point the raycast needs.
        Canvas* canvas = root->getComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        const UIHit hit =
            UIRaycast::hit(canvas->canvasToScreen(RectTransform::of(*obj).worldRect().center()));
        // A tap that hits nothing is not a failure here; it shows up in the caller's next check.
        if (hit.target) hit.target->pointerClick({});
        step(1);
    }
    // The press is followed by a new input frame, so that the step sees the key as just pressed.
    // Without the second beginFrame the 30 frames of sliding could read the same press again and
    // close something else.
    void pressBackKey() {
        Input::pressBack();
        Input::beginFrame();
        step(1);
        Input::beginFrame(); // the key is down for one frame only
        step(30);            // the dialog slides out
    }
    // An object that does not exist counts as not shown, so closing a dialog may either hide it or
    // destroy it.
    bool shown(const std::string& name) {
        GameObject* obj = find(name);
        return obj && obj->activeInHierarchy();
    }
    // Searches below the settings panel only, so a control of the same name elsewhere in the menu
    // is not picked up. Gives null when the page or the control is missing, which tap reports as a
    // failure.
    GameObject* settingsControl(const std::string& name) {
        GameObject* page = find(menu_screen::settingsPanel);
        return page ? page->findDescendant(name) : nullptr;
    }
    // Settings are reached through the profile dialog; the 20 frames let it slide in before the
    // button on it is tapped.
    void openSettings() {
        tap(find("ProfileButton"));
        step(20);
        tap(find(menu_screen::profileSettings));
        ASSERT_TRUE(shown(menu_screen::settingsPanel));
    }
};

TEST_F(ProfileSettings, ProfileShowsTheStatisticsAndClosesSoTheMenuWorksBehindIt) {
    struct Case {
        const char* closer;
        bool backKey;
    };
    const Case cases[] = {{"its X", false}, {"the back key", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closer);
        relaunch();
        // Filled in after the relaunch, which reloads the stored data, and before the dialog opens
        // and shows it.
        auto& u = data().UserData;
        u.Points = 12, u.Cash = 3400, u.Winings = 3, u.Played = 9, u.RaceRecord = 7;
        u.UserName = "Ana";
        tap(find("ProfileButton"));
        step(20);
        ASSERT_TRUE(shown(menu_screen::profileDialog));
        // The order is points, cash, wins, games played, win share and race record; 3 wins in 9
        // games make 33.33%.
        EXPECT_EQ(textOf(menu_screen::profileStats), "12\n\n3,400\n\n3\n\n9\n\n33.33%\n\n7");
        EXPECT_EQ(textOf(menu_screen::profileName), "Ana");
        EXPECT_EQ(textOf(menu_screen::profileSocial), "NOT CONNECTED");

        if (c.backKey) pressBackKey();
        else tap(find(menu_screen::profileDialog)->findChild(menu_screen::profileClose));
        EXPECT_FALSE(shown(menu_screen::profileDialog));
        // A shade left active would take the tap on CAREER below.
        EXPECT_FALSE(shown("DialogBG"));
        tap(find("CareerButton"));
        EXPECT_TRUE(shown("RoomSelector")) << "CAREER behind the closed dialog";
    }
}

TEST_F(ProfileSettings, TheNameFieldStoresAtMostElevenLettersAndSavesThem) {
    struct Case {
        const char* name;
        std::vector<std::string> typed; // each typing in turn
        TextKey end;
        std::string stored;
    };
    // The limit counts letters, not bytes: the accented name keeps 11 letters in 14 bytes. The
    // first letter is raised, also outside ASCII, and the cut falls wherever the eleventh letter
    // is, so "michael jordan the great" ends as "Michael jor".
    const std::vector<Case> cases = {
        {"a long name", {"michael jordan the great"}, TextKey::Enter, "Michael jor"},
        {"accented letters count once", {"\xC3\xA9lo\xC3\xAF" "se-\xC3\xA0nne-Zo\xC3\xAB"},
         TextKey::Enter, "\xC3\x89lo\xC3\xAF" "se-\xC3\xA0nne"},
        {"a Cyrillic name is raised too", {"\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0"}, TextKey::Enter,
         "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0"},
        {"control characters never get in", {"zo\xC3\xAB\t", "\x1B" "x\n"}, TextKey::Enter,
         "Zo\xC3\xABx"},
        {"an emptied name is the guest's", {}, TextKey::Enter, "Guest (You)"},
        {"Escape keeps the old name", {"Someone"}, TextKey::Escape, "Ana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        data().UserData.UserName = "Ana";
        // Saved before the edit, so that the Escape case has "Ana" to read back after the second
        // relaunch.
        data().SaveUserData();
        tap(find("ProfileButton"));
        step(20);
        GameObject* field = find(menu_screen::profileDialog)->findChild(menu_screen::profileName);
        ASSERT_NE(field, nullptr);
        field->getComponent<InputField>()->pointerDown({}); // a press focuses it, name selected
        ASSERT_TRUE(InputField::focused());
        // The whole name is selected, so one Backspace empties it. Typed text replaces the
        // selection in the same way, and a second typing is added to the first: "zoë" and "x" give
        // "Zoëx".
        if (c.typed.empty()) InputField::sendKey(TextKey::Backspace);
        for (const std::string& t : c.typed) InputField::sendText(t);
        InputField::sendKey(c.end);
        step(1);
        EXPECT_EQ(data().UserData.UserName, c.stored);
        EXPECT_EQ(textOf(menu_screen::profileName), c.stored) << "the field shows what is kept";
        relaunch();
        EXPECT_EQ(data().UserData.UserName, c.stored) << "saved";
    }
}

TEST_F(ProfileSettings, WinShareReadsAsAPercentage) {
    struct Case {
        int wins, played;
        const char* shown;
    };
    // No games played gives 0% instead of a division by zero. At most two decimals are shown and
    // trailing zeros go, so 1 of 2 is "50%" and 1 of 200 is "0.5%".
    const Case cases[] = {{0, 0, "0%"}, {0, 5, "0%"}, {3, 9, "33.33%"}, {1, 2, "50%"}, {1, 200, "0.5%"}};
    for (const Case& c : cases)
        EXPECT_EQ(ProfileController::winShare(c.wins, c.played), c.shown)
            << c.wins << " of " << c.played;
}

TEST_F(ProfileSettings, SettingsReachTheSoundAndSurviveARestart) {
    openSettings();
    settingsControl(menu_screen::musicSlider)->getComponent<Slider>()->setValue(0.3f);
    EXPECT_NEAR(speaker().music().volume, 0.3f, 1e-4f) << "the music follows its slider at once";
    settingsControl(menu_screen::soundSlider)->getComponent<Slider>()->setValue(0.2f);
    // These taps come after the effects slider has moved, so a last sound at 0.2 shows the new
    // volume applies without a restart.
    tap(settingsControl(menu_screen::specialEffectsToggle));
    tap(settingsControl(menu_screen::vibrationToggle));
    ASSERT_FALSE(speaker().heard().empty());
    EXPECT_NEAR(speaker().heard().back().volume, 0.2f, 1e-4f) << "a click at the new effects volume";
    tap(settingsControl(menu_screen::settingsBack));
    EXPECT_FALSE(shown(menu_screen::settingsPanel));
    EXPECT_TRUE(shown(menu_screen::mainMenuPanel));

    relaunch();
    EXPECT_NEAR(data().Music, 0.3f, 1e-4f);
    EXPECT_NEAR(data().Sounds, 0.2f, 1e-4f);
    EXPECT_EQ(data().SpecialEfects, 0);
    EXPECT_EQ(data().Vibration, 0);
    // The default of -1 makes a key that was never written fail the check.
    EXPECT_NEAR(PlayerPrefs::GetFloat("MusicVolume", -1), 0.3f, 1e-4f);
    openSettings();
    EXPECT_NEAR(settingsControl(menu_screen::musicSlider)->getComponent<Slider>()->value(), 0.3f,
                1e-4f);
    EXPECT_FALSE(settingsControl(menu_screen::vibrationToggle)->getComponent<Toggle>()->isOn());
    pressBackKey();
    EXPECT_FALSE(shown(menu_screen::settingsPanel)) << "the back key leaves the settings";
    tap(find("CareerButton"));
    EXPECT_TRUE(shown("RoomSelector"));
}

TEST_F(ProfileSettings, ResetForgetsProgressOnlyOnceConfirmed) {
    data().UserData.Cash = 98765;
    data().SaveUserData();
    openSettings();
    tap(settingsControl(menu_screen::resetProgress));
    ASSERT_TRUE(shown(menu_screen::resetProgressPanel));
    EXPECT_NE(textOf(menu_screen::resetWarning).find("lost"), std::string::npos);
    // Both ways of declining must close the warning and keep the coins. Each turn opens it again,
    // so it is up for the YES tap after the loop.
    for (const char* keep : {menu_screen::resetNo, menu_screen::resetClose}) {
        tap(settingsControl(keep));
        EXPECT_FALSE(shown(menu_screen::resetProgressPanel)) << keep;
        tap(settingsControl(menu_screen::resetProgress));
    }
    EXPECT_EQ(data().UserData.Cash, 98765);
    PlayerPrefs::SetString("KeyOfAnOlderInstall", "kept");
    ASSERT_TRUE(PlayerPrefs::HasKey("KeyOfAnOlderInstall"));
    tap(settingsControl(menu_screen::resetYes));
    // Waits for a live GameData as well as the menu scene, because data() is read right
    // afterwards.
    runUntil([this] { return sceneName() == "MenuScene" && GameData::instance(); }, 20);
    step(30);
    EXPECT_FALSE(PlayerPrefs::HasKey("KeyOfAnOlderInstall")) << "every stored key goes";
    // Compared with a freshly built model, so the test still holds if the starting coins change.
    EXPECT_EQ(data().UserData.Cash, GameData::UserDataModel{}.Cash) << "a new install's coins";
}

TEST_F(ProfileSettings, ConsentWithdrawnOnTheSettingsPageStopsTrackingAndIsAskedAgain) {
    struct Case {
        const char* answer;
        bool trackingAllowed;
    };
    const Case cases[] = {{"tracking allowed", true}, {"tracking refused", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Stored anew for each case, since withdrawing consent in the case before removed it.
        PlayerPrefs::SetInt("PRIVACY_CONFIRMED", 1);
        relaunch();
        // The refused case leaves this key out, so withdrawing must also work when it was never
        // stored.
        if (c.trackingAllowed) PlayerPrefs::SetInt("IDFA_CONFIRMED", 1);
        AdsServices::get().setConsent(c.trackingAllowed);
        openSettings();
        GameObject* withdraw = settingsControl(menu_screen::withdrawConsent);
        ASSERT_NE(withdraw, nullptr);
        ASSERT_TRUE(withdraw->getComponent<Button>()->interactable);

        tap(withdraw);
        EXPECT_FALSE(PlayerPrefs::HasKey("PRIVACY_CONFIRMED"));
        EXPECT_FALSE(PlayerPrefs::HasKey("IDFA_CONFIRMED"));
        EXPECT_FALSE(AdsServices::get().consent()) << "ads stop using the player's data at once";
        EXPECT_FALSE(withdraw->getComponent<Button>()->interactable);
        EXPECT_EQ(withdraw->findChild(ui::buttonLabel)->getComponent<Text>()->text,
                  "ASKED AGAIN AT NEXT START");

        // The next start asks again and waits for the answer.
        engine_->loadSceneNow("PreloaderScene");
        step(200);
        EXPECT_EQ(sceneName(), "PreloaderScene");
        GameObject* dialog = find(privacy_dialog::controller);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->findChild(privacy_dialog::content)->activeInHierarchy());
    }
}

TEST_F(ProfileSettings, VersionLineNamesTheCohorts) {
    const std::pair<const char*, int> groups[] = {
        {"CORE_GAMEPLAY_GROUP", 5}, {"USER_GROUP_TUTORIAL", 1},     {"USER_GROUP_GAMEPLAY_STAGE", 0},
        {"USER_GROUP_MUSIC", 2},    {"USER_GROUP_INTERSTITIAL", 1}, {"USER_GROUP_PIGGY_BANK", 0}};
    // The core group is printed one lower than it is stored, 5 as core4, while the other groups
    // appear as they are.
    for (const auto& [key, value] : groups) PlayerPrefs::SetInt(key, value);
    EXPECT_EQ(SettingsController::versionLine("1.0.5"), "v.1.0.5_core4_tut1_st0_mus2_int1_pig0");
}

} // namespace
} // namespace swish::test

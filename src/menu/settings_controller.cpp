#include "menu/settings_controller.hpp"

#include "menu/bottom_panel_controller.hpp"
#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "profile/privacy_controller.hpp"
#include "services/fb_manager.hpp"
#include "sound/audio_manager.hpp"

namespace swish {
namespace {

// A dragged slider changes every frame; the store is written at most this often meanwhile.
constexpr double kStoreInterval = 0.5;

constexpr const char* kWithdrawLabel = "WITHDRAW CONSENT";
constexpr const char* kWithdrawnLabel = "ASKED AGAIN AT NEXT START";

std::string cohort(const char* key) { return std::to_string(PlayerPrefs::GetInt(key, 0)); }

} // namespace

// A key that is not stored counts as 0, so with an empty store "1.0" gives
// "v.1.0_core-1_tut0_st0_mus0_int0_pig0"; a stored core group of 5 reads "_core4".
std::string SettingsController::versionLine(const std::string& appVersion) {
    // The cohorts stay on the line: a player reporting a fault reads out the groups they are in.
    return "v." + appVersion + "_core" +
           std::to_string(PlayerPrefs::GetInt("CORE_GAMEPLAY_GROUP", 0) - 1) + "_tut" +
           cohort("USER_GROUP_TUTORIAL") + "_st" + cohort("USER_GROUP_GAMEPLAY_STAGE") + "_mus" +
           cohort("USER_GROUP_MUSIC") + "_int" + cohort("USER_GROUP_INTERSTITIAL") + "_pig" +
           cohort("USER_GROUP_PIGGY_BANK");
}

void SettingsController::onEnable() {
    FBManager::SendEvent("settings_open");
    // The page may have been closed with the confirmation open, and must not come back with it.
    if (auto* panel = ResetProgressPanel.get()) panel->setActive(false);
    showValues();
}

// The WithoutNotify setters keep this from running the widgets' change listeners, which would
// treat the filling as an edit by the player. Without GameData nothing is filled, the version line
// and the consent button included.
void SettingsController::showValues() {
    GameData* d = GameData::instance();
    if (!d) return;
    if (auto* s = MusicSlider.get()) s->setValueWithoutNotify(d->Music);
    if (auto* s = SoundSlider.get()) s->setValueWithoutNotify(d->Sounds);
    if (auto* t = SpecialEffects.get()) t->setIsOnWithoutNotify(d->SpecialEfects == 1);
    if (auto* t = Vibration.get()) t->setIsOnWithoutNotify(d->Vibration == 1);
    const FBManager* fb = FBManager::instance();
    if (auto* v = versionText.get()) v->text = versionLine(fb ? fb->appVersion : "1.0");
    showConsentState();
}

// The button is disabled while no answer is on record, so withdrawConsent calls this again to keep
// a second press from withdrawing twice.
void SettingsController::showConsentState() {
    Button* button = WithdrawConsent.get();
    if (!button) return;
    const bool onRecord = PrivacyController::confirmed();
    button->interactable = onRecord;
    if (GameObject* label = button->gameObject().findChild(ui::buttonLabel))
        if (auto* text = label->getComponent<Text>())
            text->text = onRecord ? kWithdrawLabel : kWithdrawnLabel;
}

void SettingsController::withdrawConsent() {
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    PrivacyController::withdrawConsent();
    showConsentState();
}

void SettingsController::onDisable() {
    if (dirty_) SaveSettings();
}

void SettingsController::fixedUpdate() {
    // lastStored_ starts at -1, so the first change is saved at the next step. After a save at
    // 10.0 s, a drag at 10.2 s waits until 10.5 s.
    if (dirty_ && Time::unscaledTime() - lastStored_ >= kStoreInterval) SaveSettings();
}

void SettingsController::ChangeMusic() {
    GameData* d = GameData::instance();
    const Slider* s = MusicSlider.get();
    if (!d || !s) return;
    d->Music = s->value();
    AudioManager::refreshMusicVolume();
    dirty_ = true;
}

void SettingsController::ChangeSounds() {
    GameData* d = GameData::instance();
    const Slider* s = SoundSlider.get();
    if (!d || !s) return;
    d->Sounds = s->value(); // every later effect is played at it
    dirty_ = true;
}

void SettingsController::changeSwitches() {
    GameData* d = GameData::instance();
    if (!d) return;
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    // Kept as 1 or 0; showValues reads any value other than 1 as off. A missing toggle leaves its
    // value alone.
    if (const Toggle* t = SpecialEffects.get()) d->SpecialEfects = t->isOn() ? 1 : 0;
    if (const Toggle* t = Vibration.get()) d->Vibration = t->isOn() ? 1 : 0;
    SaveSettings(); // a switch is one deliberate change: stored at once
}

void SettingsController::SaveSettings() {
    GameData* d = GameData::instance();
    if (!d) return;
    d->SaveSettings();
    // Makes the menu's TopBar rewrite its texts at its next physics step.
    d->UpdateGui = true;
    dirty_ = false;
    lastStored_ = Time::unscaledTime();
}

void SettingsController::hideSettings() {
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    MenuManager* menu = MenuManager::instance();
    BottomPanelController* pages = BottomPanelController::instance();
    GameObject* main = menu ? menu->MainMenu.get() : nullptr;
    // Without the page switcher or the main page the object is just deactivated, and onDisable
    // then stores a pending slider change.
    if (!pages || !main) {
        gameObject().setActive(false);
        return;
    }
    pages->ChangePanel(*main); // stores the settings on its way out
    if (GameObject* tab = pages->gameObject().findChild(menu_screen::mainTab))
        pages->ChangeTab(*tab);
}

void SettingsController::showProfile() {
    hideSettings();
    if (MenuManager* menu = MenuManager::instance()) menu->ShowProfile();
}

void SettingsController::askReset() {
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    if (auto* panel = ResetProgressPanel.get()) panel->setActive(true);
}

void SettingsController::cancelReset() {
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    if (auto* panel = ResetProgressPanel.get()) panel->setActive(false);
}

void SettingsController::confirmReset() {
    FBManager::SendEvent("reset_progress");
    dirty_ = false; // nothing of the old install is written back
    PlayerPrefs::DeleteAll();
    // GameData still holds the old progress in memory, so it has to go as well before the
    // preloader starts afresh.
    if (GameData* d = GameData::instance()) GameObject::destroy(d->gameObject());
    Engine::get().loadScene("PreloaderScene");
}

} // namespace swish

#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <string>

namespace swish {

class Button;
class GameObject;
class Slider;
class Text;
class Toggle;

// The menu's settings page: music and effect volumes, the effects and vibration switches, the
// progress reset behind its confirmation, and the version line.
// Volumes reach the sound at once; the values are stored as they change (the sliders at most
// twice a second while dragged) and once more when the page closes.
class SettingsController : public Component {
public:
    Ref<Slider> MusicSlider, SoundSlider;
    Ref<Toggle> SpecialEffects, Vibration;
    Ref<Text> versionText;
    Ref<GameObject> ResetProgressPanel;
    Ref<Button> WithdrawConsent; // usable while an answer to the consent dialog is on record

    // "v.1.0.5": the version alone; the player's cohort groups are no business of the player.
    static std::string versionLine(const std::string& appVersion);

    void onEnable() override; // the page was shown
    void onDisable() override;
    void fixedUpdate() override;

    void ChangeMusic();
    void ChangeSounds();
    void changeSwitches();
    void SaveSettings();
    // Back to the main page.
    void hideSettings();
    void showProfile();

    // Takes back the consent given on the first launch: the next launch asks again.
    void withdrawConsent();

    void askReset();
    void cancelReset();
    // Forgets every stored key and starts again at the preloader, as a new install.
    void confirmReset();

private:
    void showValues();
    void showConsentState();
    bool dirty_ = false;
    double lastStored_ = -1;
};

} // namespace swish

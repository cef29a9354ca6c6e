#include "menu/profile_controller.hpp"

#include "menu/bottom_panel_controller.hpp"
#include "menu/menu_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/utf8.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "services/fb_manager.hpp"

#include <vector>
#include "sound/audio_manager.hpp"

namespace swish {

std::string ProfileController::winShare(int wins, int played) {
    // Also keeps the division below from a zero divisor. Otherwise at most two decimals are kept:
    // 1 win in 3 gives 33.33%, 3 in 4 gives 75%.
    if (played <= 0 || wins <= 0) return "0%";
    return formatNumberPattern(double(wins) / double(played) * 100.0, "0.##") + "%";
}

std::string ProfileController::statisticsText(int points, int cash, int wins, int played,
                                              int raceRecord) {
    // An empty line parts the six values, so labels kept in a separate text must follow the same
    // order and spacing.
    const std::string gap = "\n\n";
    return formatGrouped(points) + gap + formatGrouped(cash) + gap + formatGrouped(wins) + gap +
           formatGrouped(played) + gap + winShare(wins, played) + gap + formatGrouped(raceRecord);
}

void ProfileController::onEnable() {
    leaving_ = false;
    // slideOut leaves the page a full width to the side, so it has to be brought back before it
    // can be seen again.
    if (auto* rt = gameObject().getComponent<RectTransform>()) rt->setAnchoredPosition({0, 0});
    FBManager::SendEvent("profile_open");
    UpdateProfileDataUI();
}

void ProfileController::UpdateProfileDataUI() {
    GameData* d = GameData::instance();
    if (!d) return;
    const auto& u = d->UserData;
    // The plain text is filled only when there is no input field.
    if (auto* f = UserNameIF.get()) f->setText(u.UserName);
    else if (auto* t = UserName.get()) t->text = u.UserName;
    if (auto* t = ProfileStats.get())
        t->text = statisticsText(u.Points, u.Cash, u.Winings, u.Played, u.RaceRecord);
    // Until the social login exists nobody is ever logged in.
    if (auto* t = SocialState.get()) t->text = d->isFBConnected ? "CONNECTED" : "NOT CONNECTED";
}

std::string ProfileController::editedName(std::string_view typed) {
    // Works on whole characters, not bytes, so a first letter of several bytes is raised
    // correctly. If cleaning leaves nothing, the guest name is stored.
    std::vector<char32_t> letters = utf8::decode(utf8::cleanText(typed, kNameLetters));
    if (letters.empty()) return kGuestName;
    letters.front() = utf8::upperCase(letters.front());
    return utf8::encode(letters);
}

void ProfileController::editName(const std::string& typed) {
    GameData* d = GameData::instance();
    if (!d) return;
    d->UserData.UserName = editedName(typed);
    // The field gets the corrected name back, since it may differ from what was typed.
    if (auto* f = UserNameIF.get()) f->setText(d->UserData.UserName);
    d->UpdateGui = true;
    d->SaveUserData();
}

void ProfileController::backKey() {
    if (!leaving_) slideOut();
}

void ProfileController::slideOut() {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return hideProfile();
    leaving_ = true;
    const GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    const Canvas* canvas = root->getComponent<Canvas>();
    const float width = canvas ? canvas->size().x : 1080.0f;
    Tweens::anchorPosX(*rt, width, kSlideSeconds).onComplete([self = ref<ProfileController>()] {
        if (ProfileController* p = self.get()) p->hideProfile();
    });
}

void ProfileController::hideProfile() {
    AudioManager::playSound(AudioManager::instance() ? AudioManager::instance()->popup
                                                     : SoundPlayer{"PopupSound"});
    if (GameData* d = GameData::instance()) d->UpdateGui = true;
    if (auto* bg = background.get()) bg->setActive(false);
    gameObject().setActive(false);
}

void ProfileController::showSettings() {
    // The profile closes even when no settings page can be reached.
    hideProfile();
    BottomPanelController* pages = BottomPanelController::instance();
    GameObject* settings = pages ? pages->SettingsPanel.get() : nullptr;
    if (pages && settings) pages->ChangePanel(*settings);
}

} // namespace swish

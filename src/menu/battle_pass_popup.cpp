#include "menu/battle_pass_popup.hpp"

#include "battlepass/battle_pass.hpp"
#include "battlepass/battle_pass_keys.hpp"
#include "menu/battle_pass_controller.hpp"
#include "menu/battle_pass_item.hpp"
#include "menu/menu_links.hpp"
#include "menu/message_popup.hpp"
#include "menu/timer_manager.hpp"
#include "menu/wait_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>

namespace swish {

void BattlePassPopup::onEnable() {
    refresh();
    scrollToLevel(BattlePass::level());
}

void BattlePassPopup::update() {
    if (Text* t = timerText.get()) t->text = timeLeftText();
}

std::string BattlePassPopup::timeLeftText() {
    auto timer = TimerManager::find(battle_pass_keys::timerName);
    if (!timer) return "";
    // The stored time left is a frame old; the clock may have jumped since.
    const TimeSpan left = TimeSpan::fromMs(std::max<std::int64_t>(0, timer->timer.ms));
    return "ENDS IN " + Tools::getTimeStr(left);
}

void BattlePassPopup::refresh() {
    if (GameObject* b = activateButton.get()) b->setActive(!BattlePass::proOwned());
    BattlePassController::updateViewSlider(slider.get(), killsText.get(), levelText.get(),
                                           seasonNumberlText.get());
    if (GameObject* bg = claimedBg.get())
        if (auto* rt = bg->getComponent<RectTransform>())
            rt->sizeDelta.y = kRowHeight * float(BattlePass::level()) + kRowHeight / 2;
    if (GameObject* rows = content.get())
        for (const auto& row : rows->children())
            for (const auto& child : row->children())
                if (auto* item = child->getComponent<BattlePassItem>()) item->refresh();
    update();
}

void BattlePassPopup::buyPro() {
    if (!menuLinks().buyProPass.provided()) {
        showMessage("PRO PASS", messages::comingSoon);
        return;
    }
    WaitPanel::setActive(true); // the purchase flow hides it when the store answers
    menuLinks().buyProPass();
}

void BattlePassPopup::scrollToLevel(int level) {
    ScrollRect* view = scroll.get();
    GameObject* rows = content.get();
    if (!view || !rows) return;
    auto* rt = rows->getComponent<RectTransform>();
    const float range = rt ? rt->sizeDelta.y : 0;
    if (range <= 0) return;
    const float y = level > 1 ? kRowHeight * float(level) - 90 : 0;
    view->setVerticalNormalizedPosition(1 - std::clamp(y / range, 0.0f, 1.0f));
}

} // namespace swish

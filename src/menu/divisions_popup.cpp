#include "menu/divisions_popup.hpp"

#include "chests/chest_slots.hpp"
#include "leagues/divisions_controller.hpp"
#include "menu/divisions_host.hpp"
#include "menu/divisions_names.hpp"
#include "menu/divisions_panel.hpp"
#include "menu/menu_links.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

namespace names = divisions_screen;

void DivisionsPopup::awake() { claimInstance(); }

std::string DivisionsPopup::titleText() {
    const auto result = DivisionsController::pendingResult();
    if (!result) return "DIVISIONS";
    switch (result->verdict()) {
    case DivisionResult::Verdict::Promoted: return "PROMOTED";
    case DivisionResult::Verdict::Demoted: return "DEMOTED";
    case DivisionResult::Verdict::Stayed: break;
    }
    return "STAY IN";
}

std::string DivisionsPopup::closeText() {
    if (DivisionsController::rewardClaimed()) return "CLOSE";
    const auto result = DivisionsController::pendingResult();
    return result && result->chestId >= 0 ? "CLAIM" : "OK";
}

void DivisionsPopup::showPopup() {
    if (GameObject* s = shade.get()) s->setActive(true);
    gameObject().setActive(true);
    if (Text* t = title.get()) t->text = titleText();
    if (Text* t = closeLabel.get()) t->text = closeText();
    showRows();
    FBManager::SendEvent("PanelShow", {{"Panel", "Divisions"}});
}

void DivisionsPopup::showRows() {
    const auto& all = DivisionsController::divisions();
    const int current = DivisionsController::currentDivisionId();
    const auto result = DivisionsController::pendingResult();
    const int place = result ? result->place : DivisionsController::playerPlace();
    int currentRow = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].get();
        // Top first: row 0 is the highest division.
        const int id = int(all.size()) - 1 - int(i);
        if (!row) continue;
        row->setActive(id >= 0);
        if (id < 0) continue;
        const DivisionRecord& d = all[std::size_t(id)];
        if (auto* bg = row->findChild(names::headerBg))
            if (auto* image = bg->getComponent<Image>()) image->color = d.gradient[0];
        if (auto* lower = row->findChild(std::string(names::headerBg) + "/" + names::headerLower))
            if (auto* image = lower->getComponent<Image>()) image->color = d.gradient[1];
        if (auto* icon = row->findChild(names::badge))
            if (auto* image = icon->getComponent<Image>()) image->sprite = d.badge;
        if (auto* text = row->findChild(names::title))
            if (auto* t = text->getComponent<Text>()) t->text = d.title;
        if (auto* text = row->findChild(names::percentText))
            if (auto* t = text->getComponent<Text>())
                t->text = std::to_string(int(std::lround(d.bonus * 100))) + "%";
        const bool here = id == current;
        if (here) currentRow = int(i);
        if (auto* a = row->findChild(names::active)) a->setActive(here);
        if (auto* a = row->findChild(names::inactive)) a->setActive(!here);
        if (auto* text = row->findChild(names::positionText))
            if (auto* t = text->getComponent<Text>())
                t->text = "YOUR POSITION " + std::to_string(place) + "/" +
                          std::to_string(DivisionsController::kRivalCount);
    }
    if (RectTransform* content = listContent.get()) {
        const float most = std::max(0.0f, content->sizeDelta.y);
        content->setAnchoredPosition(
            {0, std::clamp(float(currentRow) * (kRowHeight + kRowGap), 0.0f, most)});
    }
}

void DivisionsPopup::hidePopup() {
    gameObject().setActive(false);
    if (GameObject* s = shade.get()) s->setActive(false);
    if (DivisionsController::rewardClaimed()) return;
    bool opened = false;
    const auto claimed = DivisionsController::claimResult(
        DivisionsHost::players(), [&opened](int chestId) {
            opened = ChestSlots::addAndOpenImmediately(chestId).has_value();
            if (!opened) Log::error("divisions: the place chest {} could not be opened", chestId);
        });
    if (!claimed) return;
    DivisionsHost::registerTimer();
    if (opened) menuLinks().showChestOpening();
    if (DivisionsPanel* panel = DivisionsPanel::instance();
        panel && panel->gameObject().activeInHierarchy())
        panel->refresh();
}

} // namespace swish

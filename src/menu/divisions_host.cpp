#include "menu/divisions_host.hpp"

#include "leagues/divisions_controller.hpp"
#include "menu/bottom_panel_controller.hpp"
#include "menu/divisions_panel.hpp"
#include "menu/timer_manager.hpp"
#include "platform/core/game_object.hpp"
#include "profile/game_data.hpp"

namespace swish {

std::vector<FakePlayer> DivisionsHost::players() {
    if (DivisionsHost* host = instance(); host && host->fakePlayers) return host->fakePlayers();
    if (GameData* d = GameData::instance()) return d->listPlayerFake;
    return {};
}

void DivisionsHost::awake() {
    claimInstance();
    DivisionsController::startUp(players());
    registerTimer();
}

void DivisionsHost::start() {
    if (DivisionsController::rewardClaimed()) return;
    BottomPanelController* bar = BottomPanelController::instance();
    GameObject* pageObject = page.get();
    GameObject* tabObject = tab.get();
    if (!bar || !pageObject || !tabObject) return;
    bar->ChangePanel(*pageObject);
    bar->ChangeTab(*tabObject);
}

void DivisionsHost::registerTimer() {
    if (!DivisionsController::season()) return;
    auto timer = TimerManager::add(DivisionsController::kTimerName, DivisionsController::duration,
                                   [] { seasonEnded(); });
    // A season already over ends at the timer's first update, so one that ended while the game
    // was closed is found at start; with its result pending there is nothing left to end.
    if (!DivisionsController::rewardClaimed()) timer->enable = false;
}

void DivisionsHost::seasonEnded() {
    DivisionsController::endDivision();
    if (DivisionsPanel* panel = DivisionsPanel::instance();
        panel && panel->gameObject().activeInHierarchy())
        panel->refresh();
}

} // namespace swish

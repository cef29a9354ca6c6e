#include "app/profile_provision.hpp"

#include "chests/chest_links.hpp"
#include "chests/free_chests.hpp"
#include "items/item_links.hpp"
#include "items/items_controller.hpp"
#include "leagues/divisions_controller.hpp"
#include "leagues/leagues_controller.hpp"
#include "match/match_links.hpp"
#include "menu/menu_links.hpp"
#include "menu/menu_manager.hpp"
#include "platform/core/engine.hpp"
#include "records/cohort_rules.hpp"
#include "rooms/match_save.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "services/fb_manager.hpp"
#include "services/online_controller.hpp"

#include <cmath>

namespace swish {

// The match and the leagues read the equipped gear; the inventory tells the leagues when it got
// better (the leagues' controller of the scene, or the table in use when no scene has one),
// and the menu when its items badge must be redrawn.
void provideItemLinks() {
    itemLinks().characteristicTotal.provide([](int type) {
        return static_cast<float>(
            ItemCharacteristic::getTotalValue(static_cast<ItemCharacteristicType>(type)));
    });
    itemLinks().gearChanged.provide([] {
        if (LeaguesController* leagues = LeaguesController::instance())
            leagues->reduceCurrentDifficultyForItemCharacteristics();
        else
            LeaguesController().reduceCurrentDifficultyForItemCharacteristics();
    });
    itemLinks().badgeChanged.provide([] {
        if (MenuManager* menu = MenuManager::instance()) menu->CheckForAviableBalls();
    });
}

// Every ball the player scores counts toward the goal chest while its wait does not run.
void provideStandingChestLinks() {
    matchLinks().goalTimeLeft.provide([] { return GoalChest::goalTimeLeft(); });
    matchLinks().hittedPlayerBall.provide([] { GoalChest::addScoredBall(); });
}

void provideProfileLinks() {
    ProfileLinks& links = profileLinks();
    links.sendEvent.provide([](const std::string& name, const EventParams& params) {
        FBManager::SendEvent(name, params);
    });
    links.logInterstitialShown.provide(
        [](const std::string& from) { FBManager::LogInterstitialShownEvent(from); });
    links.gameplayStageGroup.provide([] { return FBManager::userGroupGameplayStage; });
    links.ballItems.provide([]() -> BallItemLookup* { return &ItemsController::items(); });
    provideItemLinks();
    provideStandingChestLinks();
    links.cashLoaded.provide([](int cash) { DivisionsController::cashLoaded(cash); });
    links.cashSaved.provide([](int cash) { DivisionsController::cashSaved(cash); });
    // Every chest reward grows by the player's division's share, as a whole percentage.
    chestLinks().divisionBonus.provide([] {
        DivisionBonus bonus;
        if (const DivisionRecord* d = DivisionsController::currentDivision()) {
            bonus.percent = static_cast<int>(std::lround(d->bonus * 100));
            bonus.title = d->title;
        }
        return bonus;
    });
    match_save::provideLinks();
    // The connectivity check keeps and resumes the running match through the match save.
    onlineLinks().saveRunningMatch.provide([] { match_save::saveVars(); });
    onlineLinks().resumeSavedMatch.provide([] { return match_save::routeSavedMatch(); });
    // The saved match, else the lesson while unfinished, else the menu; nowhere while offline.
    links.continuePlay.provide([] { OnlineController::continuePlay(); });
}

} // namespace swish

#include "menu/battle_pass_controller.hpp"

#include "battlepass/battle_pass.hpp"
#include "battlepass/battle_pass_keys.hpp"
#include "match/match_links.hpp"
#include "menu/battle_pass_popup.hpp"
#include "menu/timer_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace swish {

void BattlePassController::awake() {
    BattlePassController* older = instance();
    if (older && older != this) GameObject::destroy(older->gameObject());
    claimInstance();
    Engine::get().dontDestroyOnLoad(gameObject());
    // The first controller of a run starts the season; later ones find its timer running.
    if (!TimerManager::find(battle_pass_keys::timerName)) startSeasonTimer();
    updateViewSlider();
}

void BattlePassController::startSeasonTimer() {
    const DateTime now = Clock::now();
    BattlePass::beginRun(now);
    auto timer = TimerManager::add(battle_pass_keys::timerName, kSeasonSeconds, &endSeason);
    // No start stored, or one that cannot be read: this install has no season of its own yet,
    // so it joins the calendar's.
    if (!timer->enable) timer->init(true, seasonAt(now).start);
}

void BattlePassController::endSeason() {
    auto timer = TimerManager::find(battle_pass_keys::timerName);
    const DateTime now = Clock::now();
    const DateTime endedAt = timer ? timer->end() : now;
    const SeasonAt next = BattlePass::endSeason(endedAt, now);
    if (timer) timer->init(true, next.start);
    refreshScreens();
}

void BattlePassController::buyBattlePass() {
    BattlePass::buyBattlePass();
    refreshScreens();
}

void BattlePassController::refreshScreens() {
    if (BattlePassPopup* popup = BattlePassPopup::instance()) popup->refresh();
    if (BattlePassController* c = instance()) c->updateViewSlider();
}

void BattlePassController::updateViewSlider() {
    updateViewSlider(slider.get(), killsText.get(), levelText.get(), seasonNumberlText.get());
    if (GameObject* badge = claimBg.get())
        badge->setActive(BattlePass::firstWaitingLevel().has_value());
}

void BattlePassController::updateViewSlider(Slider* gauge, Text* kills, Text* level,
                                            Text* season) {
    if (!gauge) return;
    const PassProgress p = BattlePass::passProgress();
    if (p.level >= kBattlePassMaxLevel) {
        gauge->minValue = 0;
        gauge->maxValue = 1;
        gauge->setValueWithoutNotify(1);
        if (kills) kills->text = "";
        if (level) level->text = "MAX";
    } else {
        gauge->minValue = 0;
        gauge->maxValue = float(p.maxValue);
        gauge->setValueWithoutNotify(float(p.points));
        if (kills) kills->text = std::to_string(p.points) + "/" + std::to_string(p.maxValue);
        if (level) level->text = std::to_string(p.level + 1);
    }
    if (season) season->text = "SEASON " + std::to_string(BattlePass::seasonNumber());
}

// Provided once by the composition root, before any controller exists: mission points count
// only while the season's holder runs (it is built with the menu).
void provideBattlePassLinks() {
    matchLinks().stepMission.provide([](int points) {
        if (BattlePassController::instance()) BattlePass::stepMission(points);
    });
}

} // namespace swish

#include "sim.hpp"

#include "gear.hpp"

#include "items/item_links.hpp"
#include "match/game_manager.hpp"
#include "match/match_links.hpp"
#include "platform/core/game_object.hpp"
#include "profile/game_data.hpp"
#include "testkit/throw_lab.hpp"
#include "tutorial/tutorial_manager.hpp"

#include <cstdio>

namespace swish::sim {

// Throws one straight swipe of length v from the waiting ball and reports the points it made.
int throwAndScore(ThrowLab& lab, float v) {
    GameManager& gm = lab.gm();
    gm.timeLeft = 1000; // the clock never ends a sweep
    const int before = GameData::instance()->PlayerScore;
    lab.runUntil([&] { return !gm.isShooting; }, 5);
    lab.swipe({0.5f, 0.15f}, {0.5f, 0.15f + v}, 12);
    lab.runUntil([&] { return !gm.isShooting; }, 5);
    lab.runSeconds(1.0); // a slow ball may still drop in after the next one is placed
    return GameData::instance()->PlayerScore - before;
}

std::string Outfit::label() const {
    if (gear) return gear->name();
    return "Precision " + std::to_string(precisionAlone.value_or(0)) + " alone";
}

PlayabilityRow sweepPosition(unsigned seed, int x, int z, const Outfit& outfit, float from,
                             float to, float stepV) {
    ThrowLab lab(seed);
    if (outfit.gear) {
        wearGear(*outfit.gear);
    } else {
        const int precisionTotal = outfit.precisionAlone.value_or(0);
        itemLinks().characteristicTotal.provide([precisionTotal](int type) {
            return type == 0 ? static_cast<float>(precisionTotal) : 0.0f;
        });
    }
    lab.startRoom(0);
    lab.passPreStart();
    lab.gm().m_stopRival = true; // the rival stays out of the sweep
    lab.onlyPosition(x, z);
    PlayabilityRow row{x, z, outfit.label(), {}, {}};
    for (float v = from; v <= to + 1e-6f; v += stepV) {
        row.lengths.push_back(v);
        row.scored.push_back(throwAndScore(lab, v) > 0);
    }
    return row;
}

PlayabilityRow sweepLesson(unsigned seed, float from, float to, float stepV) {
    ThrowLab lab(seed);
    itemLinks().characteristicTotal.provide([](int) { return 0.0f; }); // a new player's nothing
    auto begin = [&lab] {
        lab.startLesson();
        lab.passPreStart();
    };
    begin();
    PlayabilityRow row{0, 0, "lesson", {}, {}};
    if (const GameObject* ball = lab.gm().playerBall()) {
        row.x = static_cast<int>(ball->transform().position().x);
        row.z = static_cast<int>(ball->transform().position().z);
    }
    for (float v = from; v <= to + 1e-6f; v += stepV) {
        // The third goal ends the lesson; a fresh one keeps the sweep on its court.
        if (TutorialManager::instance() &&
            TutorialManager::instance()->HitCounter() >= TutorialManager::kLessonGoals - 1)
            begin();
        row.lengths.push_back(v);
        row.scored.push_back(throwAndScore(lab, v) > 0);
    }
    return row;
}

// The scoring swipes as ranges of consecutive scoring lengths.
std::vector<std::pair<float, float>> scoringRanges(const PlayabilityRow& row, float stepV) {
    std::vector<std::pair<float, float>> out;
    for (std::size_t i = 0; i < row.lengths.size(); ++i) {
        if (!row.scored[i]) continue;
        if (!out.empty() && out.back().second >= row.lengths[i] - stepV * 1.5f)
            out.back().second = row.lengths[i];
        else
            out.push_back({row.lengths[i], row.lengths[i]});
    }
    return out;
}

float bandWidth(const PlayabilityRow& row, float stepV) {
    int count = 0;
    for (bool s : row.scored)
        count += s ? 1 : 0;
    return static_cast<float>(count) * stepV;
}

} // namespace swish::sim

/*
 * Settles both cohorts at start and saves them by name, so that a later start can parse the
 * subscribe-design name back. The one name table serves both directions, which keeps writing and
 * reading in step.
 */
#include "profile/ab_test.hpp"

#include "platform/core/random.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"

#include <array>
#include <utility>

namespace swish {


namespace {

using Design = ABTest::TypeABTestDesign;
using SubscribeDesign = ABTest::TypeABTestSubscribeDesign;

constexpr std::array<std::pair<SubscribeDesign, const char*>, 5> subscribeDesignNames = {{
    {SubscribeDesign::SelectRandom, "SelectRandom"},
    {SubscribeDesign::Cohort0, "Cohort0"},
    {SubscribeDesign::Cohort1, "Cohort1"},
    {SubscribeDesign::Cohort2, "Cohort2"},
    {SubscribeDesign::Cohort3, "Cohort3"},
}};

} // namespace

std::string ABTest::nameOf(TypeABTestDesign design) {
    switch (design) {
    case Design::SelectRandom: return "SelectRandom";
    case Design::Design0: return "Design0";
    case Design::Design1: return "Design1";
    }
    return std::to_string(int(design));
}

std::string ABTest::nameOf(TypeABTestSubscribeDesign design) {
    for (const auto& [value, name] : subscribeDesignNames) {
        if (value == design) return name;
    }
    // A value outside the table is written as its number, which parseSubscribeDesign will not
    // accept.
    return std::to_string(int(design));
}

std::optional<ABTest::TypeABTestSubscribeDesign>
ABTest::parseSubscribeDesign(const std::string& name) {
    for (const auto& [value, text] : subscribeDesignNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

void ABTest::awake() { claimInstance(); }

void ABTest::start() { chooseDesigns(); }

// The stored cohort is read only when the design is left to the draw; it then replaces the scene's
// own cohort setting. A missing or unknown name leaves that setting as it was.
void ABTest::chooseDesigns() {
    if (CurrentABTestDesign == Design::SelectRandom) {
        // A player keeps the subscription panel cohort of the first draw.
        if (auto stored = parseSubscribeDesign(PlayerPrefs::GetString(COHORT_SUBSCRIBE_DESIGN))) {
            CurrentABTestSubDesign = *stored;
        }
        CurrentABTestDesign = Design(Random::range(1, 3));
    }
    if (CurrentABTestSubDesign == SubscribeDesign::SelectRandom) {
        // Each design owns two neighbouring cohorts. Under Design1 a draw of 1 gives 2 + 1 = 3,
        // Cohort2; under Design0 the same draw gives Cohort0.
        int firstOfDesign = CurrentABTestDesign == Design::Design1 ? 2 : 0;
        CurrentABTestSubDesign = SubscribeDesign(firstOfDesign + Random::range(1, 3));
    }
    SaveController::save(COHORT_DESIGN, nameOf(CurrentABTestDesign));
    SaveController::save(COHORT_SUBSCRIBE_DESIGN, nameOf(CurrentABTestSubDesign));
}

} // namespace swish

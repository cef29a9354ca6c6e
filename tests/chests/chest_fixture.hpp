#pragma once
// A launched profile on the shipped content, with the events recorded, for the chest rules.
#include "economy/economy_fixture.hpp"

#include "chests/chest_keys.hpp"
#include "chests/chest_opening.hpp"
#include "chests/chest_schedule.hpp"
#include "chests/chest_slots.hpp"
#include "chests/lootboxes.hpp"
#include "economy/currency.hpp"
#include "items/items_controller.hpp"

namespace swish::test {

struct ChestTest : EconomyTest {
    GameData* data = nullptr;

    void SetUp() override {
        EconomyTest::SetUp();
        data = &launch();
        seen.clear();
    }

    // Stamps keep whole seconds, and a launch runs a frame into one, so that a wait started then
    // already reads a second less; the clock put back on the second keeps a case's figures whole.
    static void onAWholeSecond() { Clock::set(DateTime{Clock::now().ms / 1000 * 1000}); }

    std::vector<GiftData>& gifts() { return data->UserData.gifts; }
    int sent(const std::string& name) const { return int(social(name).size()); }
    // Past the tutorial's chests: won chests roll their league's rows.
    static void pastTheTutorialChests() {
        PlayerPrefs::SetInt(chest_keys::kTutorialChestOpened, 4);
        PlayerPrefs::SetInt(chest_keys::kTutorialChestId, 4);
    }
    static const LootboxRecord& leagueRow(int league, LootboxRarity rarity) {
        const LootboxRecord* row = lootboxTable().find(league, LootboxType::Leagues, rarity);
        EXPECT_NE(row, nullptr);
        return *row;
    }
};

} // namespace swish::test

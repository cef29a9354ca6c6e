// A chest opened card by card while the game is killed at random moments, then started again,
// over and over: after every restart what was credited is exactly the revealed part of the
// rolled list, the menu shows the rest from where it stopped, and at the end the cards and
// balances have grown by the whole list, nothing lost and nothing twice.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kTap =
    R"({"cmd":"tap","path":"ChestOpeningCanvas/SafeArea_/ChestOpeningDialog/TapButton"})";
const std::vector<std::string> kIds = {"Coins", "Gems", "Shirt_1", "Shorts_1", "Ball_1"};

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string setPref(const std::string& key, const json& value) {
    return json{{"cmd", "prefs.set"}, {"key", key}, {"type", value.is_string() ? "string" : "int"},
                {"value", value}}
        .dump();
}

// What the player holds of each reward: the balances for coins and gems, cards otherwise.
std::map<std::string, int> holdings(LiveGame& game) {
    std::map<std::string, int> held;
    const json profile = game.send(R"({"cmd":"profile"})")["profile"];
    held["Coins"] = profile.value("Cash", -1);
    held["Gems"] = profile.value("Coins", -1);
    for (const std::string& id : kIds) {
        if (id == "Coins" || id == "Gems") continue;
        const json r = game.send(json{{"cmd", "prefs.get"}, {"key", "ITEM_" + id + "_CARDS"}}.dump());
        held[id] = r.value("exists", false) ? r["value"].get<int>() : 0;
    }
    return held;
}

// How many rewards the stored opening has revealed; `total` once it is gone.
int revealedSoFar(LiveGame& game, int total) {
    const json r = game.send(R"({"cmd":"prefs.get","key":"CHEST_OPENING"})");
    if (!r.value("exists", false)) return total;
    return json::parse(r["value"].get<std::string>()).value("revealed", -1);
}

TEST(ChestOpeningKill, KilledAtAnyMomentOfTheCardsNothingIsLostOrCreditedTwice) {
    const auto dir = freshDataDir("chest-kill");
    std::mt19937 random(20270102);
    // A long chest, so that many kills land inside it.
    json rewards = json::array();
    for (int i = 0; i < 240; ++i)
        rewards.push_back({{"id", kIds[std::size_t(i) % kIds.size()]}, {"amount", 1 + (i * 7) % 13}});
    const json opening = {{"source", "slot"}, {"slot", 0}, {"giftRarity", 3}, {"league", 1},
                          {"lootboxId", 1}, {"rewards", rewards}, {"revealed", 0}};
    const int total = int(rewards.size());

    std::map<std::string, int> base;
    {
        LiveGame game(dir);
        game.send(step(2.0 / 60));
        game.send(setPref("userDataLocal", json{{"Tutorial", 1}, {"Cash", 1000}, {"Coins", 50}}.dump()));
        game.send(setPref("PRIVACY_CONFIRMED", 1));
        game.send(setPref("TUTORIAL_STEP", 29));
        game.send(R"({"cmd":"load","scene":"PreloaderScene"})");
        game.send(step(3)); // the menu, and whatever its first visit gives
        base = holdings(game);
        ASSERT_TRUE(game.send(setPref("CHEST_OPENING", opening.dump())).value("ok", false));
        ASSERT_EQ(game.quit(), 0);
    }

    int runs = 0, killedMidway = 0;
    for (int revealed = 0; revealed < total && runs < 600; ++runs) {
        LiveGame game(dir);
        game.send(step(2.0 / 60));
        revealed = revealedSoFar(game, total);
        ASSERT_GE(revealed, 0) << "run " << runs << ": the stored opening is unreadable";
        std::map<std::string, int> expected = base;
        for (int i = 0; i < revealed; ++i)
            expected[rewards[std::size_t(i)]["id"]] += rewards[std::size_t(i)]["amount"].get<int>();
        ASSERT_EQ(holdings(game), expected) << "run " << runs << " after " << revealed << " reveals";
        if (revealed == total) break;
        killedMidway += revealed > 0;
        // Half the runs die somewhere in the start-up, the chest and its first card; the others
        // tap through some cards and die at a tap.
        if (runs % 2 == 0) {
            game.sendThenKill(step(2.5), std::chrono::microseconds(random() % 40000));
        } else {
            game.send(step(2.5));
            const int taps = int(random() % 3);
            for (int t = 0; t < taps; ++t) {
                game.send(kTap); // ends the turn, or the next card
                game.send(step(0.1));
            }
            game.sendThenKill(kTap, std::chrono::microseconds(random() % 3000));
        }
    }
    EXPECT_LT(runs, 600) << "the opening never finished";
    std::cout << runs << " runs, " << killedMidway << " of them inside the opening\n";
    EXPECT_GT(killedMidway, 100) << "too few kills landed inside the opening to prove anything";

    // A last start shows nothing more and everything is there once.
    LiveGame game(dir);
    game.send(step(3));
    std::map<std::string, int> expected = base;
    for (const json& r : rewards) expected[r["id"]] += r["amount"].get<int>();
    EXPECT_EQ(holdings(game), expected);
    EXPECT_FALSE(game.send(R"({"cmd":"find","path":"ChestOpeningCanvas"})").value("exists", true));
    EXPECT_EQ(game.quit(), 0);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

} // namespace

#pragma once
#include "profile/game_data.hpp"

#include <string>
#include <vector>

namespace swish {

// What a match did to the room's trophies: the new count and the change the screen shows.
struct TrophyChange {
    int trophies = 0;
    int shown = 0; // gain (win) or loss (loss), never negative
    bool operator==(const TrophyChange&) const = default;
};

// The match as it ended, as the settlement needs it.
struct FinishedMatch {
    int room = 0; // index into the room table
    GameData::GameModes mode = GameData::GameModes::Career;
    int playerScore = 0;
    int rivalScore = 0; // a give-up ends 0 to 1, so it settles as a loss
};

// Everything a finished match changed in the profile, for the result screen to show.
struct Settlement {
    bool win = false;
    bool slotFree = false;  // a chest slot was free when the match ended
    int prize = 0;          // what a win pays (twice the fee), paid or not
    int paid = 0;           // what was credited: the prize on a paying win, else 0
    int league = 0;         // the league whose difficulty stepped with this result
    int chestIndex = -1;    // the chest's rarity, placed when win && slotFree
    int trophiesBefore = 0; // the profile's trophy total before the match
    TrophyChange trophies;  // the played room's trophies
    int playedAdded = 0;    // counters changed
    int winingsAdded = 0;
    int pointsAdded = 0;
    bool gemsAfterWin = false;       // the career's gems for a win are due
    std::vector<std::string> events; // the analytics events sent, in order
    bool saved = false;              // the one commit reached the disk
};

bool isWin(int playerScore, int rivalScore);
TrophyChange winTrophies(int t, int trophyWin, int trophyMax);
TrophyChange loseTrophies(int t, int trophyLose);

// Settles a finished match against the profile: outcome, prize, league difficulty, chest,
// counters and trophies, all written in one commit so that a kill leaves either the state
// before the match's end or the whole result. Called once per result.
Settlement settleMatch(const FinishedMatch& match, GameData& profile);

} // namespace swish

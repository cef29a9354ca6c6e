#pragma once
#include <string>
#include <vector>

namespace swish {

// One row of the weekly division table; id 0 is always the player. Every attribute but the id
// lives in the preference store under a key built from the id.
// To be completed by the divisions table: fake id, avatar flag, start period, update frequency.
class DivisionRival {
public:
    int id = 0;

    explicit DivisionRival(int idIn) : id(idIn) {}

    static std::string scoreKey(int id) { return "RIVAL_" + std::to_string(id) + "_SCORE"; }
    double score() const;          // "0" when never written; unreadable text reads as 0
    void setScore(double value) const;
};

// The weekly divisions table. Only the shared state that the profile feeds is here so far; the
// table itself, its season and its screen are to be completed.
class DivisionsController {
public:
    static int coinsLast;                     // Cash last counted into the player's score
    static std::vector<DivisionRival> rivals; // table order of the last sort

    // The player's cash as loaded: the count starts from it.
    static void cashLoaded(int cash) { coinsLast = cash; }
    // The player's cash as saved: what was earned since the last count goes to the player's
    // division score; a loss only lowers the mark.
    static void cashSaved(int cash);
};

} // namespace swish

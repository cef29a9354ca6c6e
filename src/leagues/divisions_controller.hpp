#pragma once
// The weekly divisions: a table of the player and 49 simulated rivals, a season of a week from a
// Monday, promotion and demotion among the authored divisions, and the place chests. The rules
// only; the page and the result popup are the menu's (menu/divisions_panel.hpp).
#include "leagues/division_season.hpp"
#include "records/division_record.hpp"
#include "records/fake_player.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// One row of the weekly division table; id 0 is always the player. Every attribute but the id
// lives in the preference store under a key built from the id, written straight to the store.
class DivisionRival {
public:
    static constexpr int kFirstGuest = 100000; // fake ids from here on are guest numbers

    int id = 0;

    explicit DivisionRival(int idIn) : id(idIn) {}
    // Sets the id and writes every property.
    DivisionRival(int idIn, int fakeIdIn, double scoreIn, bool withAvatarIn, float startPeriodIn,
                  float frequencyUpdateIn);

    static std::string key(int id, const char* property) {
        return "RIVAL_" + std::to_string(id) + "_" + property;
    }
    static std::string scoreKey(int id) { return key(id, "SCORE"); }

    int fakeId() const;
    bool isGuest() const { return fakeId() >= kFirstGuest; }
    bool withAvatar() const;
    float startPeriod() const;     // share of the season before the score starts to grow
    float frequencyUpdate() const; // chance of a raise at one tick
    double score() const;          // "0" when never written; unreadable text reads as 0
    void setScore(double value) const;
};

// A season's outcome, recorded in the commit that ends the season and kept until it is claimed.
struct DivisionResult {
    int oldDivision = 0;
    int newDivision = 0;
    int place = 0;    // 1..50
    int chestId = -1; // the place chest's dialog id, -1 for none

    enum class Verdict { Promoted, Demoted, Stayed };
    Verdict verdict() const {
        return newDivision > oldDivision   ? Verdict::Promoted
               : newDivision < oldDivision ? Verdict::Demoted
                                           : Verdict::Stayed;
    }

    template <class V> void fields(V& v) {
        v("oldDivision", oldDivision);
        v("newDivision", newDivision);
        v("place", place);
        v("chestId", chestId);
    }
};

// What a row of the table shows.
struct DivisionRow {
    int place = 0; // 1-based
    int id = 0;
    std::string name;
    std::string picture;
    double score = 0;
    bool player = false;
};

class DivisionsController {
public:
    static constexpr int kRivalCount = 50;
    static constexpr int kPromotedPlaces = 15;  // places 1..15 go up and win a chest
    static constexpr int kFirstDemotedPlace = 41;
    static constexpr const char* kDivisionKey = "CURRENT_DIVISION_ID";
    static constexpr const char* kClaimedKey = "DIVISION_REWARD_CLAIMED";
    static constexpr const char* kLastUpdateKey = "RIVALS_LAST_UPDATE";
    static constexpr const char* kResultKey = "DIVISION_RESULT";
    static constexpr const char* kTimerName = "Division";
    static constexpr const char* kSeasonStartKey = "DivisionTimer"; // the "Division" timer's start

    // The season and the simulation's pace.
    static constexpr int duration = 604800;
    static constexpr int freaquencyUpdate = 300;
    static constexpr int maxFreaquencyUpdate = 3600;
    static constexpr int maxMultiScoreFirstDiv = 150;
    static constexpr int multiScoreFirstDiv = 50;
    static constexpr int maxMultiScore = 200;
    static constexpr int multiScore = 150;

    static int coinsLast;                     // Cash last counted into the player's score
    static std::vector<DivisionRival> rivals; // table order of the last sort

    // The authored divisions, lowest first (empty when the content has none).
    static const std::vector<DivisionRecord>& divisions();
    static int divisionCount();
    // The stored division, brought into the authored range.
    static int currentDivisionId();
    static void setCurrentDivisionId(int id);
    static const DivisionRecord* currentDivision(); // nullptr without divisions
    // The extra share of cards a chest opened now gives (0.1 = +10 %).
    static float divisionBonusCards();
    // The chest opening's bonus line, "10% SILVER BONUS"; empty in the lowest division.
    static std::string divisionBonusLine();

    // False from a season's end until its result is claimed.
    static bool rewardClaimed();

    // Entering the menu: the table (made on first run, read back otherwise) and the season
    // (anchored to this week's Monday on first run, or when its stored start is unreadable).
    static void startUp(const std::vector<FakePlayer>& fakePlayers);
    static std::optional<DivisionSeason> season();

    // A fresh table of 49 rivals; names index `fakePlayers` only when it has any.
    static void setNewRivals(const std::vector<FakePlayer>& fakePlayers);
    // One simulation tick at most every `freaquencyUpdate` seconds; nothing once the season is
    // over. True when it ran.
    static bool updateRivalsScore();
    // Stable sort by score, highest first.
    static void sortRivals();
    static int playerPlace(); // 1-based, 0 without a table

    // The season's end: once, in one commit, the final tick as of the end, the division's
    // change, the place chest and the outcome recorded; then "DivisionEnd". False when the
    // season is not over or its result is already recorded.
    static bool endDivision();
    static std::optional<DivisionResult> pendingResult();
    // Claims the recorded result in one commit: `payChest` (the place chest, given its dialog
    // id) and the new season (this week's Monday, a fresh table, every score 0). nullopt when
    // nothing is pending.
    static std::optional<DivisionResult> claimResult(const std::vector<FakePlayer>& fakePlayers,
                                                     const std::function<void(int)>& payChest);

    // The place chest's dialog id for a 1-based place, -1 for none.
    static int chestForPlace(int place);
    // The division after a season finished at `place`.
    static int divisionAfter(int division, int place);

    static std::vector<DivisionRow> tableRows(const std::vector<FakePlayer>& fakePlayers,
                                              const std::string& userPhoto,
                                              const std::string& rivalPhoto);

    // The player's cash as loaded: the count starts from it.
    static void cashLoaded(int cash) { coinsLast = cash; }
    // The player's cash as saved: what was earned since the last count goes to the player's
    // division score while the season runs; a loss only lowers the mark.
    static void cashSaved(int cash);

private:
    static void tickRivals(DateTime at, double since, const DivisionSeason& s);
    static void startSeason(const std::vector<FakePlayer>& fakePlayers);
};

} // namespace swish

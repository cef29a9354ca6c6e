#include "leagues/divisions_controller.hpp"

#include "content/content_loader.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/storage/json_record.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"
#include "platform/text/number_format.hpp"
#include "profile/save_controller.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace swish {

int DivisionsController::coinsLast = 0;
std::vector<DivisionRival> DivisionsController::rivals;

// ---- a row -------------------------------------------------------------------------------

DivisionRival::DivisionRival(int idIn, int fakeIdIn, double scoreIn, bool withAvatarIn,
                             float startPeriodIn, float frequencyUpdateIn)
    : id(idIn) {
    PlayerPrefs::SetInt(key(id, "FAKE_ID"), fakeIdIn);
    setScore(scoreIn);
    PlayerPrefs::SetInt(key(id, "WITH_AVATAR"), withAvatarIn ? 1 : 0);
    PlayerPrefs::SetFloat(key(id, "START_PERIOD"), startPeriodIn);
    PlayerPrefs::SetFloat(key(id, "FREQUENCY_UPDATE"), frequencyUpdateIn);
}

int DivisionRival::fakeId() const { return PlayerPrefs::GetInt(key(id, "FAKE_ID"), 0); }
bool DivisionRival::withAvatar() const { return PlayerPrefs::GetInt(key(id, "WITH_AVATAR"), 0) == 1; }
float DivisionRival::startPeriod() const { return PlayerPrefs::GetFloat(key(id, "START_PERIOD"), 0); }
float DivisionRival::frequencyUpdate() const {
    return PlayerPrefs::GetFloat(key(id, "FREQUENCY_UPDATE"), 0);
}

double DivisionRival::score() const {
    const std::string text = PlayerPrefs::GetString(scoreKey(id), "0");
    if (auto value = parseFloatInvariant(text); value && std::isfinite(*value)) return *value;
    Log::warn("division rival {}: score \"{}\" is not a number, read as 0", id, text);
    return 0;
}

// Written straight to the store, as every rival property is.
void DivisionRival::setScore(double value) const {
    PlayerPrefs::SetString(scoreKey(id), formatFloatInvariant(value));
}

// ---- the divisions -----------------------------------------------------------------------

const std::vector<DivisionRecord>& DivisionsController::divisions() {
    return ContentLoader::content().divisions;
}

int DivisionsController::divisionCount() { return int(divisions().size()); }

int DivisionsController::currentDivisionId() {
    const int stored = PlayerPrefs::GetInt(kDivisionKey, 0);
    return std::clamp(stored, 0, std::max(divisionCount() - 1, 0));
}

void DivisionsController::setCurrentDivisionId(int id) {
    SaveController::save(kDivisionKey, std::clamp(id, 0, std::max(divisionCount() - 1, 0)));
}

const DivisionRecord* DivisionsController::currentDivision() {
    const auto& all = divisions();
    return all.empty() ? nullptr : &all[std::size_t(currentDivisionId())];
}

float DivisionsController::divisionBonusCards() {
    const DivisionRecord* d = currentDivision();
    return d ? d->bonus : 0.0f;
}

std::string DivisionsController::divisionBonusLine() {
    const DivisionRecord* d = currentDivision();
    if (!d || currentDivisionId() == 0) return "";
    return std::to_string(int(std::lround(d->bonus * 100))) + "% " + d->title + " BONUS";
}

bool DivisionsController::rewardClaimed() { return PlayerPrefs::GetInt(kClaimedKey, 1) != 0; }

// ---- the season --------------------------------------------------------------------------

std::optional<DivisionSeason> DivisionsController::season() {
    const std::string stored = PlayerPrefs::GetString(kSeasonStartKey, "");
    if (stored.empty()) return std::nullopt;
    const std::optional<DateTime> start = parseGeneral(stored);
    if (!start) return std::nullopt;
    return DivisionSeason{*start, duration};
}

void DivisionsController::startUp(const std::vector<FakePlayer>& fakePlayers) {
    if (!PlayerPrefs::HasKey(DivisionRival::key(0, "FAKE_ID"))) {
        setNewRivals(fakePlayers);
    } else if (rivals.empty()) {
        for (int id = 0; id < kRivalCount; ++id) rivals.emplace_back(id);
    }
    // A first run, or a start that cannot be read: this week's season. Anchored to the Monday
    // at or before now, so a first start on a Sunday plays the day that is left of the week
    // rather than eight days.
    if (!season()) {
        if (PlayerPrefs::HasKey(kSeasonStartKey))
            Log::warn("divisions: the season start \"{}\" is not a date; this week's season "
                      "starts instead", PlayerPrefs::GetString(kSeasonStartKey));
        SaveController::save(kSeasonStartKey, formatGeneral(seasonAnchor(Clock::now())));
    }
}

void DivisionsController::setNewRivals(const std::vector<FakePlayer>& fakePlayers) {
    PrefsBatch batch;
    rivals.clear();
    rivals.push_back(DivisionRival(0, 0, 0, false, 0, 0));
    std::set<int> taken;
    const int fakeCount = int(fakePlayers.size());
    for (int id = 1; id < kRivalCount; ++id) {
        int fakeId = 0;
        bool withAvatar = false;
        do {
            const int k = Random::range(0, 4);
            // Without a fake player to name, every rival is a guest.
            if (k >= 2 || fakeCount == 0) {
                fakeId = Random::range(DivisionRival::kFirstGuest, 999999);
                withAvatar = false;
            } else {
                fakeId = Random::range(0, fakeCount);
                withAvatar = k == 0;
            }
        } while (taken.count(fakeId));
        taken.insert(fakeId);
        const float u = Random::value();
        const float startPeriod = u < 0.6f ? 0.0f : u < 0.8f ? 0.4f : u < 0.9f ? 1.0f : 0.7f;
        const float v = Random::value();
        const float frequency = v < 0.2f ? 0.3f : v < 0.4f ? 0.2f : v < 0.6f ? 0.1f : 0.05f;
        rivals.push_back(DivisionRival(id, fakeId, 0, withAvatar, startPeriod, frequency));
    }
    batch.commit();
}

namespace {

double secondsSinceLastTick(DateTime at) {
    const std::string stored = PlayerPrefs::GetString(DivisionsController::kLastUpdateKey, "");
    const std::optional<DateTime> last = stored.empty() ? std::nullopt : parseGeneral(stored);
    if (!last) return 1e18; // never ticked (or unreadable): as long ago as can be
    return at.secondsSince(*last);
}

double roomFee(int division) {
    const auto& rooms = ContentLoader::content().rooms;
    if (rooms.empty()) return 0;
    const std::size_t index = std::size_t(std::min(division + 5, int(rooms.size())) - 1);
    return double(rooms[index].entryFee);
}

} // namespace

void DivisionsController::tickRivals(DateTime at, double since, const DivisionSeason& s) {
    const double passed = s.passed(at);
    const int division = currentDivisionId();
    const double fee = roomFee(division);
    for (const DivisionRival& rival : rivals) {
        if (rival.id == 0) continue;
        if (!(passed > rival.startPeriod())) continue;
        const float r = Random::value();
        if (r > rival.frequencyUpdate() && since < maxFreaquencyUpdate) continue;
        const int m = division == 0 ? (rival.id < 10 ? int(maxMultiScoreFirstDiv * 0.5) : multiScoreFirstDiv)
                                    : (rival.id < 10 ? maxMultiScore : multiScore);
        const int c = Random::range(200, 1000);
        const float g = Random::range(0.1f, 1.5f);
        const double candidate = m * fee * passed * double(g) / double(rival.id + 1) + c;
        if (candidate > rival.score()) rival.setScore(candidate);
    }
    SaveController::save(kLastUpdateKey, formatGeneral(at));
}

bool DivisionsController::updateRivalsScore() {
    const std::optional<DivisionSeason> s = season();
    const DateTime now = Clock::now();
    // The table stands still from the season's end until its result is claimed.
    if (!s || !rewardClaimed() || s->over(now)) return false;
    const double since = secondsSinceLastTick(now);
    if (since <= freaquencyUpdate) return false; // also a clock moved back past the last tick
    PrefsBatch batch;
    tickRivals(now, since, *s);
    batch.commit();
    return true;
}

void DivisionsController::sortRivals() {
    std::vector<std::pair<double, DivisionRival>> scored;
    for (const DivisionRival& r : rivals) scored.emplace_back(r.score(), r);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    rivals.clear();
    for (const auto& [score, r] : scored) rivals.push_back(r);
}

int DivisionsController::playerPlace() {
    for (std::size_t i = 0; i < rivals.size(); ++i)
        if (rivals[i].id == 0) return int(i) + 1;
    return 0;
}

int DivisionsController::chestForPlace(int place) {
    switch (place) {
    case 1: return 17;
    case 2: return 16;
    case 3: return 15;
    default: return place >= 4 && place <= kPromotedPlaces ? 13 : -1;
    }
}

int DivisionsController::divisionAfter(int division, int place) {
    const int top = std::max(divisionCount() - 1, 0);
    if (place >= 1 && place <= kPromotedPlaces) return std::min(division + 1, top);
    if (place >= kFirstDemotedPlace) return std::max(division - 1, 0);
    return division;
}

// ---- the end of a season and its claim ---------------------------------------------------

bool DivisionsController::endDivision() {
    const std::optional<DivisionSeason> s = season();
    if (!s || !rewardClaimed() || !s->over(Clock::now())) return false;
    if (rivals.empty()) return false; // no table to rank: nothing was played for
    DivisionResult result;
    {
        PrefsBatch batch;
        // The rivals catch up to the moment the season ended, never past it.
        const double since = secondsSinceLastTick(s->end());
        if (since > freaquencyUpdate) tickRivals(s->end(), since, *s);
        sortRivals();
        result.oldDivision = currentDivisionId();
        result.place = playerPlace();
        result.newDivision = divisionAfter(result.oldDivision, result.place);
        result.chestId = chestForPlace(result.place);
        setCurrentDivisionId(result.newDivision);
        SaveController::save(kResultKey, toJson(result));
        SaveController::save(kClaimedKey, 0);
        batch.commit();
    }
    Log::info("divisions: the season ended at place {}, division {} -> {}", result.place,
              result.oldDivision, result.newDivision);
    FBManager::SendEvent("DivisionEnd",
                         {{"Division", result.newDivision + 1}, {"Place", result.place}});
    return true;
}

std::optional<DivisionResult> DivisionsController::pendingResult() {
    if (rewardClaimed()) return std::nullopt;
    DivisionResult result;
    const std::string stored = PlayerPrefs::GetString(kResultKey, "");
    if (stored.empty() || !fromJson(stored, result).ok || result.place < 1 ||
        result.place > kRivalCount) {
        // The division already changed in the commit that ended the season; without a readable
        // record the chest is not guessed at, and the next season is let to begin.
        Log::error("divisions: the season's result \"{}\" cannot be read; no chest is paid",
                   stored);
        result = DivisionResult{currentDivisionId(), currentDivisionId(), kRivalCount, -1};
    }
    result.chestId = chestForPlace(result.place);
    return result;
}

void DivisionsController::startSeason(const std::vector<FakePlayer>& fakePlayers) {
    SaveController::save(kSeasonStartKey, formatGeneral(seasonAnchor(Clock::now())));
    PlayerPrefs::DeleteKey(kLastUpdateKey);
    setNewRivals(fakePlayers);
}

std::optional<DivisionResult> DivisionsController::claimResult(
    const std::vector<FakePlayer>& fakePlayers, const std::function<void(int)>& payChest) {
    const std::optional<DivisionResult> result = pendingResult();
    if (!result) return std::nullopt;
    PrefsBatch batch;
    if (result->chestId >= 0 && payChest) payChest(result->chestId);
    startSeason(fakePlayers);
    PlayerPrefs::DeleteKey(kResultKey);
    SaveController::save(kClaimedKey, 1);
    batch.commit();
    return result;
}

// ---- the view's rows ---------------------------------------------------------------------

std::vector<DivisionRow> DivisionsController::tableRows(const std::vector<FakePlayer>& fakePlayers,
                                                        const std::string& userPhoto,
                                                        const std::string& rivalPhoto) {
    std::vector<DivisionRow> rows;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const DivisionRival& r = rivals[i];
        DivisionRow row{int(i) + 1, r.id, "", rivalPhoto, r.score(), r.id == 0};
        const int fakeId = r.fakeId();
        if (row.player) {
            row.name = "You";
            row.picture = userPhoto;
        } else if (fakeId >= 0 && fakeId < DivisionRival::kFirstGuest &&
                   std::size_t(fakeId) < fakePlayers.size()) {
            const FakePlayer& fake = fakePlayers[std::size_t(fakeId)];
            row.name = fake.namePlayer;
            if (r.withAvatar()) row.picture = fake.avatarPlayer;
        } else {
            // A guest, or a name the current list no longer has.
            row.name = "Guest" + std::to_string(fakeId);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- the player's score ------------------------------------------------------------------

void DivisionsController::cashSaved(int cash) {
    // From the season's end until its claim the player's row stands still, as the rivals' do;
    // the mark still follows the cash, so nothing earned then counts later either.
    const std::optional<DivisionSeason> s = season();
    const bool running = rewardClaimed() && !(s && s->over(Clock::now()));
    if (cash > coinsLast && running) {
        for (const DivisionRival& rival : rivals) {
            if (rival.id != 0) continue;
            rival.setScore(rival.score() + (cash - coinsLast));
            break;
        }
    }
    coinsLast = cash;
}

} // namespace swish

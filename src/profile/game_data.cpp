#include "profile/game_data.hpp"

#include "content/content_loader.hpp"
#include "profile/ball_item_lookup.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/json_record.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/storage/set_aside.hpp"
#include "platform/text/date_format.hpp"
#include "platform/ui/tween.hpp"
#include "profile/analytics_gate.hpp"
#include "profile/connection_dialog.hpp"
#include "profile/preloader_names.hpp"
#include "profile/privacy_controller.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <sstream>

namespace swish {

std::string GameData::OutsideCommand;

const std::string GameData::DefaultUserDataText =
    "{\"UserName\":\"Guest (You)\",\"UserFBID\":\"0\",\"UserEmail\":\"\",\"UserBall\":\"0\","
    "\"OpenBalls\":\"0\",\"HourlyRewarded\":\"01-01-2017 12:00\",\"DailyRewarded\":\"01-01-2017 "
    "12:00\",\"Points\":\"5\",\"Cash\":\"350\",\"Winings\":\"0\",\"OpenedGifts\":\"0\","
    "\"Played\":\"0\",\"RaceRecord\":\"0\",\"Rank\":\"0\",\"Tutorial\":\"0\",\"Coins\":\"40\","
    "\"TrophiesMax\":\"0\"}";

namespace {

constexpr const char* SessionNumberKey = "SESSION_NUMBER_TRUE";
constexpr const char* OldBallsLoadedKey = "OldBallsLoaded";
// A lower bound, not a fixed size: padRoomTrophies uses more slots when the room table is longer.
constexpr int RoomTrophySlots = 13;
constexpr int BallWatchSlots = 11;

// Empty parts in the middle are kept, so "3,,7" gives "3", "" and "7", and the caller has to skip
// them. An empty text gives an empty list.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

// Keeps an unreadable profile text where a person can recover it, once per distinct text: it
// stays unreadable at every launch until the next save replaces it.
std::string keepUnreadableProfile(const std::string& text) {
    const AsideKey aside =
        asideKeyFor(std::string(GameData::UserDataKey) + "_corrupt_", text, Clock::now());
    if (!aside.alreadyKept) SaveController::save(aside.key, text);
    return aside.key;
}

// Turns a value of any stored type into text, so that a number found under the profile key can be
// set aside the same way as a damaged profile text.
std::string describeStoredValue(const PrefValue& value) {
    switch (value.type) {
    case PrefType::Int:
        return std::to_string(value.intValue);
    case PrefType::Float:
        return std::to_string(value.floatValue);
    case PrefType::String:
        return value.stringValue;
    }
    return {};
}

} // namespace

// ---- the profile record -------------------------------------------------------------------

GameData::UserDataModel::UserDataModel()
    : freeGiftTimeStart(formatGeneral(Clock::now().addMinutes(-230))),
      goalGiftTimeStart(formatGeneral(Clock::now().addDays(-100))) {}

// The sum runs in 64 bits and is narrowed only by `added`, so two rooms of 2,000,000,000 trophies
// give 2,147,483,647 and not a negative total.
int GameData::UserDataModel::TrophiesAll() const {
    const long long sum = std::accumulate(Trophies.begin(), Trophies.end(), 0LL);
    return added(0, sum);
}

// Widening before the addition is what prevents the wrap; the clamp then makes the cast back to
// int lossless. For example, added(5, -8) gives 0, and adding 1 to the largest int leaves it
// unchanged.
int GameData::UserDataModel::added(int count, long long delta) {
    const long long sum = (long long)count + delta;
    return int(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

std::vector<std::string> GameData::UserDataModel::clampToRanges() {
    std::vector<std::string> repaired;
    auto clampField = [&](const std::string& name, int& value, int lowest) {
        const int inRange = std::max(added(value, 0), lowest);
        if (inRange == value) return;
        repaired.push_back(name + " " + std::to_string(value));
        value = inRange;
    };
    clampField("Cash", Cash, 0);
    clampField("Coins", Coins, 0);
    clampField("Points", Points, 0);
    clampField("Winings", Winings, 0);
    clampField("Played", Played, 0);
    clampField("RaceRecord", RaceRecord, 0);
    clampField("OpenedGifts", OpenedGifts, 0);
    clampField("giftGoals", giftGoals, 0);
    for (std::size_t i = 0; i < Trophies.size(); ++i)
        clampField("Trophies[" + std::to_string(i) + "]", Trophies[i], 0);
    for (std::size_t i = 0; i < cards.size(); ++i)
        clampField("cards[" + std::to_string(i) + "]", cards[i], 0);
    // The best total is never below the total held now; a damaged best would lock rooms the
    // player's own trophies open.
    clampField("TrophiesMax", TrophiesMax, TrophiesAll());
    // The chest slots exist from the moment the profile is read, whatever screen comes first.
    for (std::string& slot : repairGiftSlots(gifts)) repaired.push_back(std::move(slot));
    return repaired;
}

std::string GameData::toStoredText(const UserDataModel& data) { return toJson(data); }

std::optional<GameData::UserDataModel> GameData::fromStoredText(const std::string& text) {
    UserDataModel data;
    // A failed read drops the whole record, so a caller never receives one that is only partly
    // filled.
    if (!fromJson(text, data).ok) return std::nullopt;
    return data;
}

// ---- creation and start-up ----------------------------------------------------------------

GameData::GameData() {
    // Default templates, set at construction so that they can be replaced before use. The two
    // effects default to plain named objects.
    InternetDialog = makeConnectionDialog;
    fireEffect = [](GameObject* parent) -> GameObject& {
        return GameObject::create("FireEffect", parent);
    };
    fireExplosion = [](GameObject* parent) -> GameObject& {
        return GameObject::create("FireExplosion", parent);
    };
}

void GameData::awake() {
    GameData* older = instance();
    // The comparison keeps the component from destroying its own object when it is already the
    // claimed instance.
    if (older && older != this) GameObject::destroy(older->gameObject());
    claimInstance();
    Engine::get().dontDestroyOnLoad(gameObject());

    // The tables come with the scene when it sets them, else from the authored content.
    if (ScenesList.empty() || Balls.empty()) {
        const GameContent& content = ContentLoader::content();
        if (ScenesList.empty()) ScenesList = content.rooms;
        if (Balls.empty()) Balls = content.balls;
    }

    // Started here but finished later: the routine waits for the social service, which runStartUp
    // asks for in the start step.
    startRoutine(waitForSocialThenReportLaunch());

    ShowRatePanel = false;
    profileLinks().refreshSubscriptionSlot();
    IsInitStart = true;

    // The count is read before it is raised. The first launch reads 0, sets IsFirstStart and
    // stores 1; the second reads 1 and is no longer a first start.
    const int sessions = PlayerPrefs::GetInt(SessionNumberKey, 0);
    IsFirstStart = sessions == 0;
    SaveController::save(SessionNumberKey, sessions + 1);
}

void GameData::start() { runStartUp(); }

// Runs from start and again from the dialog's "ConnectAgain" answer. Settings and cohorts are read
// before GetUserData, because that call can route onwards before it returns when there is no logo
// to move.
void GameData::runStartUp() {
    if (stageCohortRules(gameplayStageGroup()).secondTrophyThresholds) {
        for (auto& room : ScenesList) {
            // The second thresholds are copied over the first, so a repeated start-up gives the
            // same table.
            room.trophyMax = room.trophyMax2;
            room.trophyOpen = room.trophyOpen2;
        }
    }
    profileLinks().publishFakePlayers(listPlayerFake);
    // Keeping the screen awake is the app shell's job on this platform.
    initSocialService();

    UserData = UserDataModel();
    if (auto* cohort = designCohort1.get()) cohort->setActive(true);

    const std::string rateWindow = rateWindowCohort(PlayerPrefs::GetInt("RATE_GROUP", 0));
    // An empty result leaves the cohort name as it was and does not clear it.
    if (!rateWindow.empty()) RateWindowCohort = rateWindow;

    // The fallbacks here, 0.75 for both volumes, take the place of the members' initial 1 when
    // nothing is stored. The keys must match those in SaveSettings.
    Music = PlayerPrefs::GetFloat("MusicVolume", 0.75f);
    Sounds = PlayerPrefs::GetFloat("SoundsVolume", 0.75f);
    SpecialEfects = PlayerPrefs::GetInt("SpecialEffects", 1);
    Vibration = PlayerPrefs::GetInt("Vibration", 1);
    isOnline = true;

    GetUserData();

    isNeedShowShop = false;
    IsFirstStartCopy = IsFirstStart;
}

// Polls every 0.2 seconds of real time with no upper limit, so the launch event is sent only once
// the social service reports itself initialised.
Routine GameData::waitForSocialThenReportLaunch() {
    while (!profileLinks().socialInitialised())
        co_await realSeconds(0.2);
    sendAnalyticsEvent("game_launch", {});
}

// ---- load -------------------------------------------------------------------------------

GameData::UserDataModel GameData::readStoredProfile() {
    // Three outcomes: no value gives the default text, a readable text gives the stored profile,
    // and anything else is first copied to another key and then replaced by the default. The copy
    // must come first, since the next SaveUserData overwrites this key.
    const auto stored = PlayerPrefs::Get(UserDataKey);
    if (!stored) return fromStoredText(DefaultUserDataText).value_or(UserDataModel());

    if (stored->type == PrefType::String) {
        UserDataModel data;
        const JsonReadResult read = fromJson(stored->stringValue, data);
        if (read.ok) return data;
        // The player's progress is in that text.
        const std::string backup = keepUnreadableProfile(stored->stringValue);
        Log::warn("profile: the stored profile cannot be read ({}); it is kept under \"{}\" and "
                  "the game starts on a new profile",
                  read.error, backup);
    } else {
        const std::string backup = keepUnreadableProfile(describeStoredValue(*stored));
        Log::warn("profile: \"{}\" holds a number, not a profile text; the value is kept under "
                  "\"{}\" and the game starts on a new profile",
                  UserDataKey, backup);
    }
    PlayerPrefs::Save();
    return fromStoredText(DefaultUserDataText).value_or(UserDataModel());
}

// Replaces UserData as a whole, so changes not yet saved are lost. The range repair comes straight
// after the read, so that every later step works on valid counts.
void GameData::GetUserData() {
    UserData = readStoredProfile();
    const std::vector<std::string> repaired = UserData.clampToRanges();
    if (!repaired.empty()) {
        std::string list;
        for (const std::string& field : repaired) list += (list.empty() ? "" : ", ") + field;
        Log::warn("profile: stored values out of range were brought into range ({}); a balance "
                  "or count is never negative and never above {}",
                  list, std::numeric_limits<int>::max());
    }

    // These fields start afresh at each load whatever the stored text holds, even though all but
    // AssetsHash are written by a save.
    UserData.RewardedWatches.assign(BallWatchSlots, 0);
    UserData.DailyWatchesCounter = 0;
    UserData.AssetsHash.clear();
    UserData.UserFBID = "0";

    migrateLegacyBalls();
    padLegacyCards();
    padRoomTrophies();

    // The environment source comes before moveLogo, which may call continuePlay at once.
    chooseEnvironmentSource();
    moveLogo();
    profileLinks().cashLoaded(UserData.Cash);
}

// Gives one card for each ball id in the old comma-separated list, once per installation's stored
// flag. "0,3,7" adds cards to Ball_3 and Ball_7; "0" and empty parts are skipped. An id the
// inventory does not know changes nothing and does not stop the rest.
void GameData::migrateLegacyBalls() {
    if (PlayerPrefs::GetInt(OldBallsLoadedKey, 0) != 0) return;
    BallItemLookup* balls = profileLinks().ballItems();
    // Marking the migration done without the ball items would lose the player's old balls.
    if (!balls || !balls->available()) {
        Log::warn("profile: ball items are not known yet; the old balls are moved next launch");
        return;
    }
    for (const std::string& id : splitAtCommas(UserData.OpenBalls)) {
        if (id.empty() || id == "0") continue;
        balls->addCardToBall("Ball_" + id);
    }
    SaveController::save(OldBallsLoadedKey, 1);
}

// An empty list becomes 13 zeros. A stored list shorter than that (a damaged or hand-edited
// profile) is padded the same way, so every room index reads a count.
void GameData::padRoomTrophies() {
    // With 10 rooms this gives 13 slots, with 15 rooms 15. A longer stored list is never cut, so
    // no count is lost when the table shrinks.
    const std::size_t slots = std::max<std::size_t>(RoomTrophySlots, ScenesList.size());
    if (UserData.Trophies.size() < slots) UserData.Trophies.resize(slots, 0);
}

// Card counts go by position in Balls. New zeros are added at the end only, so existing counts
// keep their index.
void GameData::padLegacyCards() {
    if (UserData.cards.size() < Balls.size()) UserData.cards.resize(Balls.size(), 0);
}

// The two sources exclude each other: local assets return early, and only the other path sets the
// resource path and activates the DLCManager object.
void GameData::chooseEnvironmentSource() {
    if (useStreamingAssets) {
        getStreamingAssets();
        return;
    }
    profileLinks().setResourcePath();
    if (auto* downloads = DLCManager.get()) downloads->setActive(true);
}

void GameData::getStreamingAssets() {
    BasketballPlayerTemplate = streamingAssets.basketballPlayer;
    const auto& templates = streamingAssets.leagueTemplates;
    if (templates.size() < LeagueEnvironmentTemplates.size())
        // Each court builds its own scenery today, so missing templates only cost the extras.
        Log::info("profile: {} local league environments for {} leagues", templates.size(),
                  LeagueEnvironmentTemplates.size());
    // Copies up to the shorter of the two lengths. Five templates fill slots 0 to 4, and the other
    // slots keep what they held.
    for (std::size_t i = 0; i < LeagueEnvironmentTemplates.size() && i < templates.size(); ++i)
        LeagueEnvironmentTemplates[i] = templates[i];

    // Rebuilt rather than appended: this step runs again after the start-up latches.
    listPlayerFake.clear();
    // The three sets are joined in this order, which fixes each fake player's index. The names
    // "TitleBg" and "NoAvatar" are left out, and each remaining name serves for both values of the
    // entry.
    for (const auto* set : {&streamingAssets.fakeAvatars, &streamingAssets.fakeAvatarsNew,
                            &streamingAssets.fakeAvatarsNewWomens})
        for (const std::string& picture : *set)
            if (picture != "TitleBg" && picture != "NoAvatar")
                listPlayerFake.emplace_back(picture, picture);
    // runStartUp published the list before this rebuild, so it has to be published again.
    profileLinks().publishFakePlayers(listPlayerFake);
}

void GameData::moveLogo() {
    GameObject* logo = GameObject::find(preloader_screen::logoImage);
    if (!logo) {
        continuePlay(); // no logo to wait for: route at once rather than never
        return;
    }
    Ref<GameData> self = ref<GameData>();
    // Routing waits for the tween to end: 0.5 seconds of delay plus 0.75 of movement, so about
    // 1.25 seconds after the call.
    Tweens::moveLocalY(*logo, 80.0f, 0.75f).setDelay(0.5f).onComplete([self] {
        if (auto* data = self.get()) data->continuePlay();
    });
}

void GameData::continuePlay() {
    // A new player answers the consent dialog first; its OK routes on.
    if (PrivacyController* privacy = PrivacyController::instance(); privacy && privacy->holdRouting())
        return;
    profileLinks().continuePlay();
}

// ---- save -------------------------------------------------------------------------------

void GameData::SaveUserData() {
    // The division score and the profile text change together: one commit, whole or not at all.
    PrefsBatch batch;
    // Inside the batch like the profile text, so both must stay below its declaration and within
    // its scope.
    profileLinks().cashSaved(UserData.Cash);
    SaveController::save(UserDataKey, toStoredText(UserData));
}

void GameData::SaveSettings() {
    PlayerPrefs::SetFloat("MusicVolume", Music);
    PlayerPrefs::SetFloat("SoundsVolume", Sounds);
    PlayerPrefs::SetInt("SpecialEffects", SpecialEfects);
    PlayerPrefs::SetInt("Vibration", Vibration);
}

// Clears scores and the rival's name and id between matches; the rival's photo and the player
// profile are not touched.
void GameData::resetGameTempVars() {
    PlayerScore = 0;
    RivalScore = 0;
    RivalName = "Guest (Rival)";
    RivalFBID = "0";
}

// Finds the first room in table order that is still locked and returns the league before it. With
// thresholds 0, 100 and 300 for leagues 1 to 3 and a best total of 150, league 3 is the first
// locked one, so the result is 2. It uses the best total, so losing trophies does not lower the
// league.
int GameData::getLeague() const {
    for (const auto& room : ScenesList)
        if (room.trophyOpen > UserData.TrophiesMax) return room.league - 1;
    return 1;
}

// ---- interstitial -------------------------------------------------------------------------

void GameData::ShowInterstitial(bool isForFreeCash) {
    const int group = PlayerPrefs::GetInt("USER_GROUP_INTERSTITIAL", -1);
    // This check stands before the split, so a group without interstitials gets none after free
    // cash either.
    if (interstitialsOff(group)) return;
    auto show = [] {
        profileLinks().showInterstitial("level_interstitial");
    };
    // The free-cash path looks at neither the paying flag nor the match count; those limit only
    // the level path below.
    if (isForFreeCash) {
        logInterstitialShown("FreeCash");
        show();
        return;
    }
    logInterstitialShown("Level");
    const bool paying = PlayerPrefs::GetInt("PAYING", 0) != 0;
    if (!paying && interstitialDue(group, PlayerPrefs::GetInt("MATCH_COUNT", 0))) show();
}

// ---- connection dialog --------------------------------------------------------------------

void GameData::fixedUpdate() {
    // Each known command is cleared before it is acted on, so one request is handled by one step.
    // "FBCONNECT" is only consumed, and any other text stays in place.
    if (OutsideCommand == "FBCONNECT") {
        OutsideCommand.clear();
    } else if (OutsideCommand == "NOINTERNET") {
        OutsideCommand.clear();
        ShowConnectionDialog();
    }
}

void GameData::ShowConnectionDialog() {
    if (NetDialog) return; // one dialog at a time
    profileLinks().playErrorSound();
    GameObject* canvas = GameObject::find("Canvas");
    if (!canvas)
        Log::warn("profile: no \"Canvas\" in the scene; the connection dialog goes to the root");
    GameObject& dialog = InternetDialog ? InternetDialog(canvas) : makeConnectionDialog(canvas);
    // Stored before the buttons are wired, so that the guard at the top already refuses a second
    // dialog.
    NetDialog = dialog.ref();

    GameObject* body = dialog.findChild("InternetDialog");
    if (!body) {
        Log::warn("profile: the connection dialog has no \"InternetDialog\" child");
        return;
    }
    Ref<GameData> self = ref<GameData>();
    wireConnectionButton(*body, "OfflineButton", [self] {
        if (auto* data = self.get()) data->PlayOffline();
    });
    wireConnectionButton(*body, "ConnectAgain", [self] {
        if (auto* data = self.get()) data->RestartScene();
    });
    // The body starts at zero size and stays so through the 0.5 second delay, then grows to full
    // size in 0.2 seconds.
    body->transform().localScale = Vec3(0.0f);
    Tweens::scale(*body, 1.0f, 0.2f).setEase(Ease::OutBack).setDelay(0.5f);
}

void GameData::PlayOffline() { closeConnectionDialog(false); }

void GameData::RestartScene() { closeConnectionDialog(true); }

// Both answers end in the same `finish` step, which runs after the closing tween or at once when
// there is no dialog body to shrink. NetDialog stays set until then, so no second dialog opens
// during the animation.
void GameData::closeConnectionDialog(bool rerunStartUp) {
    GameObject* dialog = NetDialog.get();
    GameObject* body = dialog ? dialog->findChild("InternetDialog") : nullptr;
    Ref<GameData> self = ref<GameData>();
    auto finish = [self, rerunStartUp] {
        auto* data = self.get();
        if (!data) return;
        // The dialog is removed and its reference reset before the reload, which may itself lead
        // to another dialog.
        if (auto* open = data->NetDialog.get()) GameObject::destroy(*open);
        data->NetDialog.reset();
        if (rerunStartUp) data->runStartUp();
        else data->GetUserData();
    };
    if (!body) {
        finish();
        return;
    }
    // Stops an opening animation that is still running, since two tweens would otherwise set the
    // same scale.
    Tweens::killAll(*body);
    Tweens::scale(*body, 0.0f, 0.2f).onComplete(finish);
}

// ---- background moment and latches --------------------------------------------------------

void GameData::onApplicationPause(bool paused) {
    if (!recordsBackgroundMoment(PlayerPrefs::GetInt("BACKGROUND_INTERSTITIAL", 0))) return;
    if (!profileLinks().adsControllerExists()) return;
    if (paused) {
        // Only an empty slot is stamped, so repeated pause calls keep the earliest moment. A
        // return after 30 seconds or more clears it; a shorter one leaves it in place.
        if (!backgroundSince_) backgroundSince_ = Clock::now();
    } else if (backgroundSince_ && Clock::now().secondsSince(*backgroundSince_) >= 30.0) {
        backgroundSince_.reset();
    }
}

void GameData::setIsInitPurchaser(bool on) {
    isInitPurchaser_ = on;
    checkStartUpLatches();
}

void GameData::setIsLoadedServerData(bool on) {
    isLoadedServerData_ = on;
    checkStartUpLatches();
}

// Called by both setters, so the two signals may arrive in either order; the routine starts when
// the second one is in.
void GameData::checkStartUpLatches() {
    if (isInitPurchaser_ && isLoadedServerData_) startRoutine(rerunEnvironmentAfterLatches());
}

Routine GameData::rerunEnvironmentAfterLatches() {
    co_await realSeconds(0.3);
    if (!isLoadedServerData_) co_return; // another run of this routine got here first
    // Only this latch is reset. The purchaser latch stays on, so a later
    // setIsLoadedServerData(true) is enough to choose the environment source again.
    isLoadedServerData_ = false;
    chooseEnvironmentSource();
}

} // namespace swish

/*
 * Checks the game's sound on two levels. The Audio tests read what AudioManager notes about
 * itself: the history of effects, its counters and the current music. The HeardAudio tests install
 * a NullAudioBackend and read what reaches it: clips, volumes, pitches and music starts. Volumes
 * come from the profile's Sounds and Music settings, and the track from the USER_GROUP_MUSIC
 * preference. Much of the manager's state is static, so tests that change its clip lists or mute
 * it have to put that back.
 */
#include "match_fixture.hpp"

#include "match/ball.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/physics/collider.hpp"

#include <set>
#include <tuple>

namespace swish::test {
namespace {

using Sfx = AudioManager::SoundEffects;
using Audio = MatchFixture;

TEST_F(Audio, EffectValuesAndTheirClips) {
    // Pins the number of each effect as well as its clip, so inserting a value in the middle of
    // the enum fails here. FallInNet and FallInNetFire are separate values that share one clip.
    const std::tuple<int, Sfx, const char*> table[] = {
        {0, Sfx::Shoot, "ShootSound"},          {1, Sfx::Click, "ClickSound"},
        {2, Sfx::Dialog, "DialogSound"},        {3, Sfx::Money, "MoneySound"},
        {4, Sfx::Error, "ErrorSound"},          {5, Sfx::RimColision, "RimSound"},
        {6, Sfx::BoardReward, "BoardRewardSound"}, {7, Sfx::Winner, "WinnerSound"},
        {8, Sfx::Losser, "LosserSound"},        {9, Sfx::Timeout, "TimeoutSound"},
        {10, Sfx::Firer, "FirerSound"},         {11, Sfx::X4score, "X4Sound"},
        {12, Sfx::FallInNet, "FallNetSound"},   {13, Sfx::Finding, "FindingSound"},
        {14, Sfx::Finded, "FindedSound"},       {17, Sfx::FallInNetFire, "FallNetSound"},
        {18, Sfx::FallNetClear, "FallNetClearSound"}, {19, Sfx::BonusMoney, "BonusMoneySound"},
    };
    for (auto [value, effect, clip] : table) {
        SCOPED_TRACE(value);
        EXPECT_EQ(static_cast<int>(effect), value);
        AudioManager::PlaySoundEffect(effect);
        EXPECT_EQ(AudioManager::recentEffects().back().clip, clip);
    }
    // A value without a clip is still entered in the history, with an empty name, and does not
    // fail.
    AudioManager::PlaySoundEffect(static_cast<Sfx>(20));
    EXPECT_EQ(AudioManager::recentEffects().back().clip, "");
}

TEST_F(Audio, ListEffectsDrawOneClipOfTheirList) {
    AudioManager::countTimeClips() = {"Count1", "Count2", "Count3"};
    std::set<std::string> drawn;
    // With an even draw, the chance that one of three clips stays out of 100 draws is far below
    // one in a billion, so the exact set can be expected.
    for (int i = 0; i < 100; ++i) {
        AudioManager::PlaySoundEffect(Sfx::CountTime);
        drawn.insert(AudioManager::recentEffects().back().clip);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Count1", "Count2", "Count3"}));
    // An empty list has nothing to draw from; the effect is still noted, with an empty clip.
    AudioManager::cheeringClips().clear();
    AudioManager::PlaySoundEffect(Sfx::Cheering);
    EXPECT_EQ(AudioManager::recentEffects().back().clip, "");
    // The lists are static and would carry the changes into later tests, so their contents are
    // written back.
    AudioManager::countTimeClips() = {"CountTimeSound", "CountTimeSound2"};
    AudioManager::cheeringClips() = {"CheeringSound", "CheeringSound2"};
}

TEST_F(Audio, HistoryKeepsTheMostRecentOldestFirst) {
    // Five more than fit, so effects 0 to 4 fall out and the oldest one kept is 5. effectsPlayed()
    // goes on counting those that fell out.
    const std::size_t n = AudioManager::kHistorySize + 5;
    for (std::size_t i = 0; i < n; ++i) AudioManager::PlaySoundEffect(static_cast<Sfx>(i % 20));
    const auto recent = AudioManager::recentEffects();
    ASSERT_EQ(recent.size(), AudioManager::kHistorySize);
    EXPECT_EQ(recent.front().effect, static_cast<Sfx>(5 % 20));
    EXPECT_EQ(recent.back().effect, static_cast<Sfx>((n - 1) % 20));
    EXPECT_EQ(AudioManager::effectsPlayed(), n);
    // Looks at the last three plays only. Neighbouring values of i % 20 differ, so the last effect
    // occurs once among them.
    EXPECT_EQ(AudioManager::countSince(n - 3, static_cast<Sfx>((n - 1) % 20)), 1);
}

TEST_F(Audio, EffectVolumeIsTakenAtEachEffect) {
    data().Sounds = 0.3f;
    AudioManager::PlaySoundEffect(Sfx::Click);
    data().Sounds = 0.8f;
    AudioManager::PlaySoundEffect(Sfx::Click);
    AudioManager::Mute();
    AudioManager::PlaySoundEffect(Sfx::Click);
    AudioManager::Unmute();
    // The history holds the volume that applied when each effect was played, so a later change of
    // the setting does not alter older entries. A muted effect is still noted, at volume 0.
    const auto recent = AudioManager::recentEffects();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_FLOAT_EQ(recent[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(recent[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(recent[2].volume, 0.0f);
}

TEST_F(Audio, SecondMatchKeepsTheGameplayMusicAndTheMenuSwitchesIt) {
    // Set before the music starts, because the track is chosen from it at that moment.
    PlayerPrefs::SetInt("USER_GROUP_MUSIC", 2);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    startRoom(0);
    // Taken once the first match has started its music; the checks below measure against it, so
    // the starts before it do not matter.
    const int starts = AudioManager::musicStarts();
    EXPECT_TRUE(AudioManager::currentMusic().gameplay);
    EXPECT_EQ(AudioManager::currentMusic().index, 2);
    startRoom(1);
    EXPECT_EQ(AudioManager::musicStarts(), starts);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::GameMusicBeach); // any non-menu value
    EXPECT_EQ(AudioManager::musicStarts(), starts);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    // Only the change between menu and gameplay counts as a new start.
    EXPECT_EQ(AudioManager::musicStarts(), starts + 1);
    EXPECT_FALSE(AudioManager::currentMusic().gameplay);
}

TEST_F(Audio, OnlyTheFirstManagerLives) {
    GameObject& first = GameObject::create("Audio");
    AudioManager& a = first.addComponent<AudioManager>();
    GameObject& second = GameObject::create("Audio2");
    second.addComponent<AudioManager>();
    // The second manager removes its whole object, not just itself, and the frame gives that time
    // to happen.
    step(1);
    EXPECT_EQ(AudioManager::instance(), &a);
    EXPECT_EQ(GameObject::find("Audio2"), nullptr);
    engine_->loadSceneNow("GameOverScene");
    EXPECT_EQ(AudioManager::instance(), &a); // survives scene loads
}

// The same match, with the null backend on the baked clips standing in for the speaker.
class HeardAudio : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Written as swish::Audio because the plain name Audio means the fixture alias in this
        // file.
        auto backend = std::make_unique<NullAudioBackend>(swish::Audio::defaultSoundDir());
        // The raw pointer has to be taken before the move below, which leaves `backend` empty.
        speaker_ = backend.get();
        swish::Audio::install(std::move(backend));
    }
    void TearDown() override {
        // Mute is static: a test that stopped early between Mute and Unmute would otherwise
        // silence the ones after it. The backend is shut down before the match fixture is torn
        // down, and speaker_ must not be used from then on.
        AudioManager::Unmute();
        swish::Audio::shutdown();
        MatchFixture::TearDown();
    }
    NullAudioBackend& speaker() { return *speaker_; }

    // Fills only the object touched and the relative velocity, so the tests can hand a contact to
    // the ball without running physics.
    Collision contactWith(GameObject& other, Vec3 relativeVelocity) {
        Collision c;
        c.gameObject = &other;
        c.relativeVelocity = relativeVelocity;
        return c;
    }

    // Not owned: the backend was handed over to swish::Audio.
    NullAudioBackend* speaker_ = nullptr;
};

TEST_F(HeardAudio, EveryClipTheManagerNamesIsBaked) {
    GameObject& holder = GameObject::create("Audio");
    AudioManager& manager = holder.addComponent<AudioManager>();
    // Asked of a live manager, then joined with both music lists, so a clip name that has no sound
    // behind it fails here by name.
    std::vector<std::string> clips = manager.allEffectClips();
    for (const auto* list : {&AudioManager::musicMenu(), &AudioManager::musicGameplay()})
        clips.insert(clips.end(), list->begin(), list->end());
    for (const std::string& clip : clips) EXPECT_TRUE(speaker().load(clip)) << clip;
}

TEST_F(HeardAudio, MusicFollowsTheCohortInBothLists) {
    data().Music = 0.35f;
    // Each round goes from menu to gameplay and the next one back to the menu, so every PlayMusic
    // call is a real switch and has to choose its track anew.
    for (int cohort = 0; cohort < 4; ++cohort) {
        SCOPED_TRACE(cohort);
        PlayerPrefs::SetInt("USER_GROUP_MUSIC", cohort);
        AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
        EXPECT_EQ(speaker().music().clip, AudioManager::musicMenu()[cohort]);
        AudioManager::PlayMusic(AudioManager::AmbientMusic::GameMusicCity);
        EXPECT_EQ(speaker().music().clip, AudioManager::musicGameplay()[cohort]);
        EXPECT_TRUE(speaker().music().loop);
        EXPECT_FLOAT_EQ(speaker().music().volume, 0.35f);
    }
    // The four menu tracks must differ; if they were alike, the comparisons above could not tell
    // one cohort from another.
    EXPECT_EQ(std::set<std::string>(AudioManager::musicMenu().begin(),
                                    AudioManager::musicMenu().end()).size(), 4u);
    // A cohort the lists have no track for falls back to the first.
    PlayerPrefs::SetInt("USER_GROUP_MUSIC", 9);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    EXPECT_EQ(speaker().music().clip, AudioManager::musicMenu()[0]);
    EXPECT_EQ(AudioManager::currentMusic().index, 0);
}

TEST_F(HeardAudio, TheSameTrackIsNotRestartedAndMuteKeepsItsVolume) {
    data().Music = 0.6f;
    AudioManager::PlayMusic(AudioManager::AmbientMusic::GameplayMusic);
    // Another enum value but also gameplay, so it means the track already playing and there is
    // still one start.
    AudioManager::PlayMusic(AudioManager::AmbientMusic::GameMusicBeach);
    EXPECT_EQ(speaker().musicStarts(), 1);
    AudioManager::Mute();
    AudioManager::PlaySoundEffect(Sfx::Click);
    EXPECT_FLOAT_EQ(speaker().audibleMusicVolume(), 0.0f);
    // While muted an effect does not reach the backend at all, although the manager notes it in
    // its history.
    EXPECT_TRUE(speaker().heard().empty());
    AudioManager::Unmute();
    AudioManager::PlaySoundEffect(Sfx::Click);
    EXPECT_FLOAT_EQ(speaker().audibleMusicVolume(), 0.6f);
    // One sound, not two: the click played while muted is not made up for after Unmute.
    ASSERT_EQ(speaker().heard().size(), 1u);
    EXPECT_EQ(speaker().heard()[0].clip, "ClickSound");
    data().Music = 0.2f;
    // Effects take their volume at each play, but a running track needs this call to take over a
    // changed setting.
    AudioManager::refreshMusicVolume();
    EXPECT_FLOAT_EQ(speaker().audibleMusicVolume(), 0.2f);
}

TEST_F(HeardAudio, BounceVolumeFollowsTheImpactSpeed) {
    struct Case {
        float speed;
        float factor; // share of the effects volume; 0 = nothing is played
    };
    // The factor is 0.07 per unit of speed, capped at 1: 7 gives 0.49, and 15 would give 1.05 and
    // is held at 1. Weak hits are silent: 0.2 would give 0.014 but plays nothing, while 0.5 is
    // heard. A negative speed plays nothing either.
    const Case cases[] = {
        {0.0f, 0.0f},  {0.2f, 0.0f},  {0.5f, 0.035f}, {1.0f, 0.07f}, {7.0f, 0.49f},
        {14.0f, 0.98f}, {15.0f, 1.0f}, {40.0f, 1.0f},  {-3.0f, 0.0f},
    };
    data().Sounds = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Each case expects a single sound, so those of the case before have to go.
        speaker().clearHeard();
        SoundEffects::playBounce(SoundEffects::kDefaultBounce, c.speed);
        if (c.factor == 0.0f) {
            EXPECT_TRUE(speaker().heard().empty());
            continue;
        }
        ASSERT_EQ(speaker().heard().size(), 1u);
        const NullAudioBackend::OneShot& shot = speaker().heard()[0];
        EXPECT_EQ(shot.clip, "BounceSound");
        // The effects setting scales the factor: speed 7 is heard at 0.49 * 0.5 = 0.245.
        EXPECT_NEAR(shot.volume, c.factor * 0.5f, 1e-5f);
        // Only the range of the pitch is fixed, not its value.
        EXPECT_GE(shot.pitch, SoundEffects::kMinPitch);
        EXPECT_LE(shot.pitch, SoundEffects::kMaxPitch);
    }
}

TEST_F(HeardAudio, BallsBounceOnEveryFloorContactButNotOnTheBoardOrTheRim) {
    GameObject& floor = GameObject::create("Floor");
    floor.setTag("Floor");
    GameObject& board = GameObject::create("Board");
    board.setTag("Board");
    GameObject& rim = GameObject::create("Rim");
    rim.setTag("Rim");
    GameObject& ballObject = GameObject::create("Ball");
    Ball& ball = ballObject.addComponent<Ball>();
    step(1);
    // At full volume the heard volume equals the bounce factor itself.
    data().Sounds = 1.0f;

    ball.onCollisionEnter(contactWith(board, Vec3(0, 0, -10)));
    ball.onCollisionEnter(contactWith(rim, Vec3(0, -8, 0)));
    // The whole speed counts, not just the fall: the root of 9 + 36 + 4 is 7, and 7 * 0.07 = 0.49.
    // The next contact, at speed 2, gives 0.14.
    ball.onCollisionEnter(contactWith(floor, Vec3(3, -6, 2))); // |v| = 7
    ball.onCollisionEnter(contactWith(floor, Vec3(0, -2, 0))); // landed already, still heard
    std::vector<std::pair<std::string, float>> heard;
    for (const auto& shot : speaker().heard()) heard.emplace_back(shot.clip, shot.volume);
    // Four contacts but three sounds: the board stays silent, the rim has its own clip, and both
    // floor contacts bounce.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].first, "RimSound");
    EXPECT_EQ(heard[1].first, "BounceSound");
    EXPECT_NEAR(heard[1].second, 0.49f, 1e-5f);
    EXPECT_NEAR(heard[2].second, 0.14f, 1e-5f);
}

TEST_F(HeardAudio, DelayedSoundWaitsRealTimeAndTakesTheVolumeWhenItStarts) {
    GameObject& holder = GameObject::create("Audio");
    AudioManager& manager = holder.addComponent<AudioManager>();
    step(1);
    data().Sounds = 0.9f;
    AudioManager::playSound(manager.coins, 0.5f);
    Time::setTimeScale(0); // a paused match does not hold the menu's sounds back
    // Changed while the sound is waiting: it has to be heard at 0.4, not at the 0.9 that applied
    // when it was asked for.
    data().Sounds = 0.4f;
    // 20 steps must fall short of the 0.5 s delay and 40 must pass it, so the test relies on a
    // step of roughly 0.0125 to 0.025 s.
    step(20);
    EXPECT_TRUE(speaker().heard().empty());
    step(20);
    // Restored before the assertion below, which leaves the test on failure and would otherwise
    // leave the time scale at 0.
    Time::setTimeScale(1);
    ASSERT_EQ(speaker().heard().size(), 1u);
    EXPECT_EQ(speaker().heard()[0].clip, manager.coins.clip);
    EXPECT_FLOAT_EQ(speaker().heard()[0].volume, 0.4f);
    // Without a delay the sound is played within the call, so no step is needed before the check.
    AudioManager::playSound(manager.popup);
    EXPECT_EQ(speaker().heard().back().clip, manager.popup.clip);
}

} // namespace
} // namespace swish::test

#include "match_fixture.hpp"

#include <set>
#include <tuple>

namespace swish::test {
namespace {

using Sfx = AudioManager::SoundEffects;
using Audio = MatchFixture;

TEST_F(Audio, EffectValuesAndTheirClips) {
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
    AudioManager::PlaySoundEffect(static_cast<Sfx>(20));
    EXPECT_EQ(AudioManager::recentEffects().back().clip, "");
}

TEST_F(Audio, ListEffectsDrawOneClipOfTheirList) {
    AudioManager::countTimeClips() = {"Count1", "Count2", "Count3"};
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i) {
        AudioManager::PlaySoundEffect(Sfx::CountTime);
        drawn.insert(AudioManager::recentEffects().back().clip);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Count1", "Count2", "Count3"}));
    AudioManager::cheeringClips().clear();
    AudioManager::PlaySoundEffect(Sfx::Cheering);
    EXPECT_EQ(AudioManager::recentEffects().back().clip, "");
    AudioManager::countTimeClips() = {"CountTimeSound"};
    AudioManager::cheeringClips() = {"CheeringSound"};
}

TEST_F(Audio, HistoryKeepsTheMostRecentOldestFirst) {
    const std::size_t n = AudioManager::kHistorySize + 5;
    for (std::size_t i = 0; i < n; ++i) AudioManager::PlaySoundEffect(static_cast<Sfx>(i % 20));
    const auto recent = AudioManager::recentEffects();
    ASSERT_EQ(recent.size(), AudioManager::kHistorySize);
    EXPECT_EQ(recent.front().effect, static_cast<Sfx>(5 % 20));
    EXPECT_EQ(recent.back().effect, static_cast<Sfx>((n - 1) % 20));
    EXPECT_EQ(AudioManager::effectsPlayed(), n);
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
    const auto recent = AudioManager::recentEffects();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_FLOAT_EQ(recent[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(recent[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(recent[2].volume, 0.0f);
}

TEST_F(Audio, SecondMatchKeepsTheGameplayMusicAndTheMenuSwitchesIt) {
    PlayerPrefs::SetInt("USER_GROUP_MUSIC", 2);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    startRoom(0);
    const int starts = AudioManager::musicStarts();
    EXPECT_TRUE(AudioManager::currentMusic().gameplay);
    EXPECT_EQ(AudioManager::currentMusic().index, 2);
    startRoom(1);
    EXPECT_EQ(AudioManager::musicStarts(), starts);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::GameMusicBeach); // any non-menu value
    EXPECT_EQ(AudioManager::musicStarts(), starts);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    EXPECT_EQ(AudioManager::musicStarts(), starts + 1);
    EXPECT_FALSE(AudioManager::currentMusic().gameplay);
}

TEST_F(Audio, OnlyTheFirstManagerLives) {
    GameObject& first = GameObject::create("Audio");
    AudioManager& a = first.addComponent<AudioManager>();
    GameObject& second = GameObject::create("Audio2");
    second.addComponent<AudioManager>();
    step(1);
    EXPECT_EQ(AudioManager::instance(), &a);
    EXPECT_EQ(GameObject::find("Audio2"), nullptr);
    engine_->loadSceneNow("GameOverScene");
    EXPECT_EQ(AudioManager::instance(), &a); // survives scene loads
}

} // namespace
} // namespace swish::test

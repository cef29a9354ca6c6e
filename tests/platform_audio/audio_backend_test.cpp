/*
 * Checks how clips are looked up by name, what the silent backend records, and how the SDL mixer
 * backend opens or gives way to the silent one. ClipFolder supplies a temporary folder of clips
 * and collects logged warnings; Device adds the care of SDL's driver variable. The log sink, the
 * installed backend and the environment belong to the whole process, so the teardowns have to undo
 * them, the derived one before the base one.
 */
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"
#include "platform/core/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace swish {
namespace {

namespace fs = std::filesystem;

// A folder of clip files (content is irrelevant to the lookup) and a log that is listened to.
class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // folder.
        dir_ = fs::temp_directory_path() /
               ("swish_audio_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
        // Deep.ogg in the subfolder and Notes.txt are there to be not found.
        for (const char* f : {"Thump.ogg", "Ring.wav", "Both.ogg", "Both.wav", "sub/Deep.ogg",
                              "Notes.txt"})
            std::ofstream(dir_ / f) << "x";
        Log::setSink([this](LogLevel level, std::string_view line) {
            // The line is only a view, so a copy is stored for the checks made after the call.
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must go before the fixture does.
        Log::setSink({});
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::vector<std::string> warnings_;
};

TEST_F(ClipFolder, ClipsAreFoundByNameOggBeforeWav) {
    struct Case {
        const char* name;
        const char* file; // expected file name, empty when the clip is missing
    };
    // A clip is asked for by bare name and the lookup adds the extension. So Thump.ogg and
    // sub/Deep miss although the files exist, and Notes misses because txt is no clip type.
    const Case cases[] = {
        {"Thump", "Thump.ogg"}, {"Ring", "Ring.wav"},  {"Both", "Both.ogg"},
        {"Notes", ""},          {"Missing", ""},        {"sub/Deep", ""},
        {"../Thump", ""},       {"", ""},               {"Thump.ogg", ""},
    };
    ClipLibrary library(dir_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = library.find(c.name);
        if (*c.file) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->filename(), c.file);
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
}

TEST_F(ClipFolder, MissingClipWarnsOnceAndPlaysNothing) {
    NullAudioBackend audio(dir_);
    // Three plays of one missing clip and two starts of another give two warnings in all: one for
    // each name, in the order they were first asked for.
    for (int i = 0; i < 3; ++i) audio.playOneShot("Missing", 1.0f, 1.0f);
    audio.playMusic("AlsoMissing", true, 1.0f);
    audio.playMusic("AlsoMissing", true, 1.0f);
    EXPECT_TRUE(audio.heard().empty());
    EXPECT_EQ(audio.music().clip, "");
    EXPECT_EQ(audio.musicStarts(), 0);
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_NE(warnings_[0].find("Missing"), std::string::npos);
    EXPECT_NE(warnings_[1].find("AlsoMissing"), std::string::npos);

    audio.playOneShot("Thump", 0.4f, 1.02f); // a good clip still plays after a bad one
    ASSERT_EQ(audio.heard().size(), 1u);
    EXPECT_EQ(audio.heard()[0].clip, "Thump");
    EXPECT_FLOAT_EQ(audio.heard()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.heard()[0].pitch, 1.02f);
}

TEST_F(ClipFolder, MuteSilencesEverythingAndUnmuteRestoresTheMusicVolume) {
    NullAudioBackend audio(dir_);
    audio.playMusic("Ring", true, 0.6f);
    audio.setMuted(true);
    // A one-shot played while muted is dropped, not queued: after unmuting, the record holds only
    // the second Thump.
    audio.playOneShot("Thump", 1.0f, 1.0f);
    EXPECT_TRUE(audio.heard().empty());
    EXPECT_FLOAT_EQ(audio.audibleMusicVolume(), 0.0f);
    EXPECT_EQ(audio.music().clip, "Ring"); // the stream runs on, unheard
    audio.setMuted(false);
    EXPECT_FLOAT_EQ(audio.audibleMusicVolume(), 0.6f);
    audio.playOneShot("Thump", 1.0f, 1.0f);
    EXPECT_EQ(audio.heard().size(), 1u);
}

TEST_F(ClipFolder, MusicReplacesTheTrackAndAFailedTrackStopsTheOldOne) {
    NullAudioBackend audio(dir_);
    audio.playMusic("Ring", true, 0.5f);
    audio.playMusic("Thump", false, 0.7f);
    EXPECT_EQ(audio.music().clip, "Thump");
    EXPECT_FALSE(audio.music().loop);
    // Replacing a track counts as a new start.
    EXPECT_EQ(audio.musicStarts(), 2);
    // A missing track must not leave Thump playing on at 0.7.
    audio.playMusic("Missing", true, 0.7f);
    EXPECT_FLOAT_EQ(audio.audibleMusicVolume(), 0.0f);
}

// A headless session plays sounds for hours: what it keeps must not grow with them.
TEST_F(ClipFolder, LongRunKeepsOnlyTheLatestOneShots) {
    struct Case {
        std::size_t played;
        std::size_t kept;
    };
    const std::size_t history = NullAudioBackend::kHeardHistory;
    // One play, exactly full, one too many, and a long run. With history + 1 plays the first is
    // dropped, so the oldest kept is play number 1, counting from 0.
    const Case cases[] = {{1, 1}, {history, history}, {history + 1, history}, {50000, history}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        NullAudioBackend audio(dir_);
        // The pitch carries the play's number: play 49999 has pitch 1.049999. Steps of 1e-6 are
        // wide enough for a float near 1 to tell neighbouring plays apart under EXPECT_FLOAT_EQ.
        for (std::size_t i = 0; i < c.played; ++i)
            audio.playOneShot(i % 2 ? "Thump" : "Ring", 1.0f, 1.0f + float(i) * 1e-6f);
        // The count goes on past the number of plays that are kept.
        EXPECT_EQ(audio.heardCount(), c.played);
        ASSERT_EQ(audio.heard().size(), c.kept);
        // Oldest first, ending with the one just played.
        EXPECT_FLOAT_EQ(audio.heard().back().pitch, 1.0f + float(c.played - 1) * 1e-6f);
        EXPECT_FLOAT_EQ(audio.heard().front().pitch, 1.0f + float(c.played - c.kept) * 1e-6f);
    }
}

// The device path, on SDL's dummy driver (no sound card needed) and with the real baked clips.
class Device : public ClipFolder {
protected:
    void SetUp() override {
        ClipFolder::SetUp();
        // Copied into a string because a later setenv may invalidate the pointer. Empty means the
        // variable was not set, and TearDown then unsets it.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) oldDriver_ = old;
    }
    void TearDown() override {
        // The backend is closed first, while the log sink and the clip folder still exist.
        Audio::shutdown();
        if (oldDriver_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        ClipFolder::TearDown();
    }
    std::string oldDriver_;
};

TEST_F(Device, DummyDriverOpensTheMixerAndPlaysBakedClips) {
    // SDL reads this variable when audio is opened, so it has to be set before openDevice.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::install(Audio::openDevice(Audio::defaultSoundDir()));
    AudioBackend* audio = Audio::backend();
    // Without this check the calls below could run on the silent fallback and prove nothing about
    // the mixer.
    ASSERT_NE(dynamic_cast<SdlMixerBackend*>(audio), nullptr);
    EXPECT_TRUE(audio->load("BounceSound"));
    EXPECT_FALSE(audio->load("NoSuchClip"));
    for (float pitch : {0.95f, 1.0f, 1.05f}) audio->playOneShot("BounceSound", 0.5f, pitch);
    audio->playMusic("MenuMusic0", true, 0.8f);
    audio->setMuted(true);
    EXPECT_TRUE(audio->muted());
    audio->setPaused(true);
    audio->setPaused(false);
    audio->stopMusic();
    // The single warning is for the clip that does not exist, so the baked sound and the music
    // both went through without one.
    EXPECT_TRUE(warnings_.size() == 1 && warnings_[0].find("NoSuchClip") != std::string::npos);
}

TEST_F(Device, NoDeviceFallsBackToTheNullBackendWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Audio::install(Audio::openDevice(dir_));
    auto* audio = dynamic_cast<NullAudioBackend*>(Audio::backend());
    ASSERT_NE(audio, nullptr);
    // The warning comes from opening the device, before a clip has been asked for.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("silent"), std::string::npos);
    audio->playOneShot("Thump", 1.0f, 1.0f); // the run goes on and keeps its record
    EXPECT_EQ(audio->heard().size(), 1u);
}

} // namespace
} // namespace swish

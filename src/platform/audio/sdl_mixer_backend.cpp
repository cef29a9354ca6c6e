/*
 * Plays named clips through SDL_mixer. open() brings up SDL audio, the mixer and the device in
 * that order, and the destructor takes them down in reverse. Both play calls go through a cache
 * that loads a clip on first use and remembers failures as null. A one-shot then takes a free
 * channel, with a resampled copy if its pitch differs from 1, while music uses the mixer's
 * separate stream. The muted flag and the remembered music volume are shared by the play, volume
 * and mute calls.
 */
#include "platform/audio/sdl_mixer_backend.hpp"

#include "platform/core/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace swish {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 16;   // overlapping one-shots; a seventeenth waits its turn
constexpr int kBufferFrames = 1024;

// Clamps before scaling to the mixer's 0..128 range: 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void SdlMixerBackend::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void SdlMixerBackend::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

SdlMixerBackend::SdlMixerBackend(std::filesystem::path folder) : library_(std::move(folder)) {}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::filesystem::path folder,
                                                       std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::warn("audio: the mixer reads no Ogg Vorbis ({}); only .wav clips play",
                  Mix_GetError());
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        // SDL's audio stays initialised: shutting it down waits for its device watcher, up to a
        // tenth of a second, at every start on a machine without sound. It ends with the process.
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(std::move(folder)));
    Mix_AllocateChannels(kChannels);
    // One slot for each channel, because pitchedCopy() indexes this vector by channel number.
    backend->copies_.resize(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        backend->outputChannels_ = channels;
        // The device may have settled on another format than the one requested. pitchedCopy()
        // reads samples as native 16-bit integers, so in any other format one-shots play at their
        // recorded pitch.
        backend->canResample_ = format == AUDIO_S16SYS && channels > 0;
    }
    Log::info("audio: {} on SDL's '{}' driver, {} Hz, {} channels",
              backend->library_.folder().string(), SDL_GetCurrentAudioDriver(), rate, channels);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback stops before any buffer is freed, since the mixer reads them while it plays. The
    // containers are cleared by hand because members are destroyed only after this body, when the
    // mixer would already be closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    copies_.clear();
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::load(const std::string& clip) {
    auto it = chunks_.find(clip);
    // A null entry is a clip that was missing or unreadable before; it is not tried again.
    if (it != chunks_.end()) return it->second != nullptr;
    ChunkPtr chunk;
    if (auto file = library_.find(clip)) {
        chunk.reset(Mix_LoadWAV(file->string().c_str()));
        if (!chunk) Log::warn("audio: cannot read {}: {}", file->string(), Mix_GetError());
    }
    return chunks_.emplace(clip, std::move(chunk)).first->second != nullptr;
}

int SdlMixerBackend::freeChannel() {
    for (int i = 0; i < kChannels; ++i)
        if (Mix_Playing(i) == 0) return i;
    return -1;
}

// Walks the source at `pitch` frames per output frame. At pitch 1.25, 1000 frames become 800, and
// output frame 3 reads position 3.75: a quarter of frame 3 and three quarters of frame 4. The
// caller must ensure a pitch above 0, a 16-bit format and at least one whole frame, as `frames -
// 1` would wrap around at zero.
Mix_Chunk* SdlMixerBackend::pitchedCopy(int channel, const Mix_Chunk& source, float pitch) {
    // Linear interpolation is plenty for the few percent of pitch a bounce varies by.
    const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
    const std::size_t ch = static_cast<std::size_t>(outputChannels_);
    const std::size_t frames = source.alen / (sizeof(std::int16_t) * ch);
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
    ChannelCopy& copy = copies_[static_cast<std::size_t>(channel)];
    // The old chunk points into `samples`, so it goes before the vector is refilled and perhaps
    // reallocated.
    copy.chunk.reset();
    copy.samples.assign(outFrames * ch, 0);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        const std::size_t i0 = std::min(static_cast<std::size_t>(at), frames - 1);
        // At the last frame both indices meet, so nothing is read past the end.
        const std::size_t i1 = std::min(i0 + 1, frames - 1);
        const double t = at - static_cast<double>(i0);
        for (std::size_t c = 0; c < ch; ++c) {
            const double v = in[i0 * ch + c] * (1 - t) + in[i1 * ch + c] * t;
            copy.samples[f * ch + c] = static_cast<std::int16_t>(v);
        }
    }
    // The mixer neither copies nor owns these samples, so the vector must stay untouched while the
    // channel plays. The length is in bytes, two for each sample.
    copy.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                       static_cast<Uint32>(copy.samples.size() * 2)));
    return copy.chunk.get();
}

void SdlMixerBackend::playOneShot(const std::string& clip, float volume, float pitch) {
    if (muted_ || !load(clip)) return;
    const int channel = freeChannel();
    if (channel < 0) return; // every channel busy: a dropped one-shot beats a cut-off one
    Mix_Chunk* chunk = chunks_[clip].get();
    // A pitch within 0.001 of 1 plays the cached chunk directly, and so does a zero or negative
    // pitch, which could not be divided by. The length check guarantees pitchedCopy() its one
    // frame.
    const bool pitched = std::abs(pitch - 1.0f) > 0.001f && pitch > 0 && canResample_ &&
                         chunk->alen >= sizeof(std::int16_t) * outputChannels_;
    if (pitched) chunk = pitchedCopy(channel, *chunk, pitch);
    // Set before each play because a channel keeps its last volume, and setMuted() leaves all of
    // them at 0.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        Log::debug("audio: cannot play '{}': {}", clip, Mix_GetError());
}

Mix_Music* SdlMixerBackend::loadMusic(const std::string& clip) {
    auto it = music_.find(clip);
    if (it != music_.end()) return it->second.get();
    MusicPtr music;
    if (auto file = library_.find(clip)) {
        music.reset(Mix_LoadMUS(file->string().c_str()));
        if (!music) Log::warn("audio: cannot read {}: {}", file->string(), Mix_GetError());
    }
    return music_.emplace(clip, std::move(music)).first->second.get();
}

void SdlMixerBackend::playMusic(const std::string& clip, bool loop, float volume) {
    // Halting comes before the lookup, so a clip that cannot be loaded leaves silence, not the
    // previous track.
    Mix_HaltMusic();
    Mix_Music* music = loadMusic(clip);
    if (!music) return;
    musicVolume_ = volume;
    // A track started while muted still runs, at volume 0, so unmuting finds it at its current
    // position.
    Mix_VolumeMusic(muted_ ? 0 : mixerVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        Log::warn("audio: cannot stream '{}': {}", clip, Mix_GetError());
}

void SdlMixerBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    // While muted only the remembered value changes; setMuted(false) applies it.
    if (!muted_) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerBackend::stopMusic() { Mix_HaltMusic(); }

void SdlMixerBackend::stopOneShots() { Mix_HaltChannel(-1); }

void SdlMixerBackend::setPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlMixerBackend::setMuted(bool muted) {
    muted_ = muted;
    if (muted) Mix_Volume(-1, 0); // one-shots already playing fall silent too
    Mix_VolumeMusic(muted ? 0 : mixerVolume(musicVolume_));
}

} // namespace swish

/*
 * Turns paths into loaded sounds on first use and keeps them until they are unloaded or the
 * backend goes. An effect goes from path to chunk to a mixer channel, and channelIds_ ties that
 * channel to the id handed to the caller, which is how stopEffect finds it again. The constructor
 * sets open_ last, and the other methods do nothing useful without it.
 */
#include "engine/backends/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ink {
namespace {

constexpr int kChannels = 32;

// Scales 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.5 becomes 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio unavailable, playing silently: %s", SDL_GetError());
        return;
    }
    // Not fatal: the device can still open and play other formats.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("MP3 decoding unavailable: %s", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio device did not open, playing silently: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by the count the mixer reports, so that a channel number can index the table. The 0
    // marks a channel that has played nothing yet.
    channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // A constructor that failed has already shut down what it started.
    if (!open_) return;
    // Playback stops before the sounds are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    if (!open_) return nullptr;
    if (const auto cached = chunks_.find(path); cached != chunks_.end()) return cached->second;
    // The stream is closed here: SDL_mixer leaks it when it does not recognise the format.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        // A failure is not cached, so the next request for this path tries the file, and logs,
        // again.
        log("%s: cannot load sound (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return chunks_[path] = chunk;
}

Mix_Music* SdlAudioBackend::musicFor(const std::string& path) {
    if (!open_) return nullptr;
    if (const auto cached = music_.find(path); cached != music_.end()) return cached->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        log("%s: cannot load music (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return music_[path] = music;
}

void SdlAudioBackend::preloadEffect(const std::string& path) { chunkFor(path); }

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // The first -1 asks for any free channel; as a loop count, -1 repeats without end and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Every channel busy: the effect is dropped, as a crowded mix would drown it anyway.
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelIds_.size()) return 0;
    const unsigned id = nextId_++;
    // After wrapping round, the counter skips 0, which callers get when nothing was played.
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    // A channel keeps its id after the sound ends, until another effect takes it over. A late stop
    // thus halts an idle channel or finds no match, and does not cut off the newer sound.
    const auto channel = std::find(channelIds_.begin(), channelIds_.end(), id);
    if (channel != channelIds_.end()) Mix_HaltChannel(static_cast<int>(channel - channelIds_.begin()));
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    const auto cached = chunks_.find(path);
    if (cached == chunks_.end()) return;
    // Freeing a chunk halts the channels playing it.
    Mix_FreeChunk(cached->second);
    chunks_.erase(cached);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    if (open_) Mix_Volume(-1, mixerVolume(volume));
}

void SdlAudioBackend::preloadMusic(const std::string& path) { musicFor(path); }

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = musicFor(path);
    // When the new music cannot be loaded, whatever is playing goes on.
    if (music && Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        log("%s: cannot play music (%s)", path.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

// SDL_mixer still counts paused music as playing, hence the second question.
bool SdlAudioBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace ink

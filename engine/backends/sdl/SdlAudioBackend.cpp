/*
 * Plays effects and music through SDL_mixer, with the slow device opening moved to a second
 * thread. That thread and the public calls share their state under mutex_, and device_ leaves
 * Opening once, for Open or Closed. Requests stored during Opening are replayed by open() in the
 * same locked section that publishes the new state, so none falls between the two. Afterwards
 * playback goes through deviceReady(), and files load through chunkFor() and musicFor(), whose
 * maps hold what the destructor frees.
 */
#include "engine/backends/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SdlThreadStorage.h"

namespace ink {
namespace {

constexpr int kChannels = 32;

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio unavailable, playing silently: %s", SDL_GetError());
        device_ = Device::Closed;
        return;
    }
    audioStarted_ = true;
    // Started in the constructor's body, when every member is built: open() uses maps declared
    // after opener_.
    opener_ = std::thread([this] { open(); });
}

void SdlAudioBackend::open() {
    releaseSdlStorageWhenThreadEnds();
    std::string problem;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) problem = std::string("MP3 decoding unavailable: ") + Mix_GetError();
    // Runs without mutex_, so calls made meanwhile can note their requests instead of waiting for
    // the device.
    const bool opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!opened) {
        problem = std::string("Audio device did not open, playing silently: ") + Mix_GetError();
        // The destructor calls Mix_Quit only for an open device, so a failed opening undoes
        // Mix_Init itself.
        Mix_Quit();
    }
    const std::lock_guard lock(mutex_);
    openProblem_ = problem;
    device_ = opened ? Device::Open : Device::Closed;
    if (!opened) return;
    // Sized by what the mixer really allocated. An entry of 0 marks a channel that has played
    // nothing yet, as playEffect never hands out 0 for a playing effect.
    channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    // Channel -1 means all allocated channels, so this has to follow the allocation.
    if (effectsVolume_) Mix_Volume(-1, mixerVolume(*effectsVolume_));
    if (musicVolume_) Mix_VolumeMusic(mixerVolume(*musicVolume_));
    for (const std::string& path : preloads_) chunkFor(path);
    preloads_.clear();
    if (askedMusic_) {
        Mix_Music* music = musicFor(askedMusic_->path);
        // Music paused before the device opened is started and then paused, which leaves
        // resumeMusic something to resume.
        if (music && Mix_PlayMusic(music, askedMusic_->loop ? -1 : 0) == 0 && askedMusic_->paused) Mix_PauseMusic();
        askedMusic_.reset();
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    // Once the thread has ended nothing else writes device_, so it is read below without the lock.
    if (opener_.joinable()) opener_.join();
    if (!audioStarted_) return;
    if (device_ == Device::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Chunks and music are freed while the mixer is still open, after all playback has halted.
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::isOpen() {
    // Joined before locking: open() needs mutex_ to finish, so waiting with it held would
    // deadlock.
    if (opener_.joinable()) opener_.join();
    const std::lock_guard lock(mutex_);
    return deviceReady();
}

bool SdlAudioBackend::deviceReady() {
    // A problem can also be noted for a device that did open, when only MP3 decoding is missing.
    if (!openProblem_.empty() && device_ != Device::Opening) {
        log("%s", openProblem_.c_str());
        openProblem_.clear();
    }
    return device_ == Device::Open;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    if (device_ != Device::Open) return nullptr;
    if (const auto cached = chunks_.find(path); cached != chunks_.end()) return cached->second;
    // The stream is closed here: SDL_mixer leaks it when it does not recognise the format.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        log("%s: cannot load sound (%s)", path.c_str(), Mix_GetError());
        // Failures are not cached, so the next request for this path tries the file again and logs
        // again.
        return nullptr;
    }
    return chunks_[path] = chunk;
}

Mix_Music* SdlAudioBackend::musicFor(const std::string& path) {
    if (device_ != Device::Open) return nullptr;
    if (const auto cached = music_.find(path); cached != music_.end()) return cached->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        log("%s: cannot load music (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return music_[path] = music;
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // A path noted twice is loaded once, since chunkFor finds it cached the second time.
    if (device_ == Device::Opening) preloads_.push_back(path);
    else if (deviceReady()) chunkFor(path);
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop) {
    const std::lock_guard lock(mutex_);
    if (!deviceReady()) return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Every channel busy: the effect is dropped, as a crowded mix would drown it anyway.
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelIds_.size()) return 0;
    const unsigned id = nextId_++;
    // After the largest unsigned value the counter wraps to 0, which callers get for "not played",
    // so it is skipped.
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    const std::lock_guard lock(mutex_);
    // A channel's id is overwritten when the channel is reused, so an old id cannot stop a newer
    // effect.
    const auto channel = std::find(channelIds_.begin(), channelIds_.end(), id);
    if (channel != channelIds_.end()) Mix_HaltChannel(static_cast<int>(channel - channelIds_.begin()));
}

void SdlAudioBackend::pauseAllEffects() {
    const std::lock_guard lock(mutex_);
    if (deviceReady()) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    const std::lock_guard lock(mutex_);
    if (deviceReady()) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    const std::lock_guard lock(mutex_);
    if (deviceReady()) Mix_HaltChannel(-1);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // Also withdraws a preload still waiting, or open() would load the effect after it was
    // unloaded.
    std::erase(preloads_, path);
    const auto cached = chunks_.find(path);
    if (cached == chunks_.end()) return;
    // Freeing a chunk halts the channels playing it.
    Mix_FreeChunk(cached->second);
    chunks_.erase(cached);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    const std::lock_guard lock(mutex_);
    if (device_ == Device::Opening) effectsVolume_ = volume;
    else if (deviceReady()) Mix_Volume(-1, mixerVolume(volume));
}

void SdlAudioBackend::preloadMusic(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // While the device opens, the music is loaded when it is played.
    if (deviceReady()) musicFor(path);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    const std::lock_guard lock(mutex_);
    // A later request replaces the earlier one, so only the last music asked for starts when the
    // device opens.
    if (device_ == Device::Opening) askedMusic_ = Music{path, loop, false};
    if (!deviceReady()) return;
    Mix_Music* music = musicFor(path);
    if (music && Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        log("%s: cannot play music (%s)", path.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    const std::lock_guard lock(mutex_);
    // Forgets music still waiting for the device, which would otherwise start after being stopped.
    askedMusic_.reset();
    if (deviceReady()) Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    const std::lock_guard lock(mutex_);
    if (askedMusic_) askedMusic_->paused = true;
    if (deviceReady()) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    const std::lock_guard lock(mutex_);
    if (askedMusic_) askedMusic_->paused = false;
    if (deviceReady()) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    const std::lock_guard lock(mutex_);
    // Music waiting for the device counts as playing, though nothing is heard yet.
    if (device_ == Device::Opening) return askedMusic_ && !askedMusic_->paused;
    return device_ == Device::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    const std::lock_guard lock(mutex_);
    if (device_ == Device::Opening) musicVolume_ = volume;
    else if (deviceReady()) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace ink

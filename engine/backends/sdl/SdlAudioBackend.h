#pragma once
// Sound through SDL_mixer: effects as chunks cached per path on mixer channels, music as one
// stream. When the audio device cannot open, it says so once and stays silent.
//
// Opening the device can take a tenth of a second (a sound server slow to answer, a driver
// probing for cards), so it opens on a thread of its own while the game starts. Until it is
// open, volumes, preloads and the music asked for are noted and done as it opens; an effect
// played meanwhile is not heard.

#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ink {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Waits for the opening to end: true when the device opened.
    bool isOpen();

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

private:
    enum class Device { Opening, Open, Closed };
    struct Music {
        std::string path;
        bool loop;
        bool paused;
    };

    // On the opening thread.
    void open();
    // With mutex_ held: the device is open (what went wrong opening it is logged once, here).
    bool deviceReady();
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);

    mutable std::mutex mutex_;
    Device device_ = Device::Opening;
    std::string openProblem_;  // from the opening thread, logged on the main one
    // Asked for while the device was opening.
    std::vector<std::string> preloads_;
    std::optional<Music> askedMusic_;
    std::optional<float> effectsVolume_, musicVolume_;
    bool audioStarted_ = false;  // SDL's audio, which the device needs
    std::thread opener_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::vector<unsigned> channelIds_;  // the id of what each channel plays or played last
    unsigned nextId_ = 1;
};

}  // namespace ink

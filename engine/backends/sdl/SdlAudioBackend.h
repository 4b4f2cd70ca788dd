#pragma once
// Sound through SDL_mixer: effects as chunks cached per path on mixer channels, music as one
// stream. When the audio device cannot open, it says so once and stays silent.

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ink {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool isOpen() const { return open_; }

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
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::vector<unsigned> channelIds_;  // the id of what each channel plays or played last
    unsigned nextId_ = 1;
};

}  // namespace ink

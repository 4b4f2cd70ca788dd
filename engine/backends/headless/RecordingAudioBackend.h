#pragma once
// Plays nothing and remembers every request in order, so tests can see what the game asked
// for. Music state follows the calls: play starts it, pause and stop end it, resume restarts
// what was paused.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ink {

struct AudioRequest {
    enum class Kind {
        PreloadEffect, PlayEffect, StopEffect, PauseAllEffects, ResumeAllEffects, StopAllEffects,
        UnloadEffect, EffectsVolume, PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic,
        MusicVolume,
    };
    Kind kind;
    std::string path = {};  // the effect or music, where the request names one
    bool loop = false;
    unsigned id = 0;   // the effect played or stopped
    float volume = 0;

    bool operator==(const AudioRequest&) const = default;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    const std::vector<AudioRequest>& requests() const { return requests_; }
    // The paths of the played effects, in order.
    std::vector<std::string> playedEffects() const;
    const std::string& currentMusic() const { return music_; }
    void clear() { requests_.clear(); }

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
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;

private:
    void record(AudioRequest::Kind kind, std::string path = {});

    std::vector<AudioRequest> requests_;
    unsigned lastId_ = 0;
    std::string music_;  // started and not stopped, paused or not
    bool musicPlaying_ = false;
};

}  // namespace ink

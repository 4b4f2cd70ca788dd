#pragma once
// The game's one way to make sound. Names are resolved through FileUtils; a name that is not
// found is logged once and stays silent. Until a backend is installed everything is silent.
// Volumes are kept here, so a backend installed later starts with them. Main thread only.

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace ink {

class AudioEngine {
public:
    static AudioEngine& shared();

    // Null installs silence (and frees the previous backend, e.g. before the program ends).
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void preloadEffect(const std::string& name);
    // An id for stopEffect; 0 when nothing plays.
    unsigned playEffect(const std::string& name, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& name);

    void preloadBackgroundMusic(const std::string& name);
    void playBackgroundMusic(const std::string& name, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // False while paused.
    bool isBackgroundMusicPlaying() const;

    // 0..1; values outside are clamped (NaN reads as 0).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioEngine();
    // The full path, or "" (logged on the first miss) when the file does not exist.
    std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> reportedMissing_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace ink

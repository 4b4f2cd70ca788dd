#pragma once
// What the audio facade needs of a sound system. Paths arrive resolved to existing files;
// volumes arrive clamped to 0..1.

#include <string>

namespace ink {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    // An id for stopEffect, never 0; 0 when the effect could not start.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started, not yet stopped or finished, and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace ink

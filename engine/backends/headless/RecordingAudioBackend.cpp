/*
 * Each request is appended to one list, through record when it needs only a kind and perhaps a
 * path, and built in place when it also carries a loop flag, an id or a volume. The music calls
 * update music_ and musicPlaying_ as they go, so questions about the music are answered from those
 * two fields and not from the list. Emptying the list therefore leaves the music state and the
 * effect ids untouched.
 */
#include "engine/backends/headless/RecordingAudioBackend.h"

namespace ink {

using Kind = AudioRequest::Kind;

void RecordingAudioBackend::record(Kind kind, std::string path) { requests_.push_back({kind, std::move(path)}); }

std::vector<std::string> RecordingAudioBackend::playedEffects() const {
    std::vector<std::string> paths;
    for (const AudioRequest& request : requests_)
        if (request.kind == Kind::PlayEffect) paths.push_back(request.path);
    return paths;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) { record(Kind::PreloadEffect, path); }

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    // Counted up before use, so the first effect gets 1 and the next 2, even for the same path.
    requests_.push_back({Kind::PlayEffect, path, loop, ++lastId_});
    return lastId_;
}

void RecordingAudioBackend::stopEffect(unsigned id) { requests_.push_back({Kind::StopEffect, {}, false, id}); }

void RecordingAudioBackend::pauseAllEffects() { record(Kind::PauseAllEffects); }

void RecordingAudioBackend::resumeAllEffects() { record(Kind::ResumeAllEffects); }

void RecordingAudioBackend::stopAllEffects() { record(Kind::StopAllEffects); }

void RecordingAudioBackend::unloadEffect(const std::string& path) { record(Kind::UnloadEffect, path); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    requests_.push_back({Kind::EffectsVolume, {}, false, 0, volume});
}

void RecordingAudioBackend::preloadMusic(const std::string& path) { record(Kind::PreloadMusic, path); }

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    requests_.push_back({Kind::PlayMusic, path, loop});
    music_ = path;
    musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic() {
    record(Kind::StopMusic);
    music_.clear();
    musicPlaying_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record(Kind::PauseMusic);
    musicPlaying_ = false;
}

void RecordingAudioBackend::resumeMusic() {
    record(Kind::ResumeMusic);
    // The name outlives a pause but not a stop: play, pause, resume ends up playing, while play,
    // stop, resume does not.
    musicPlaying_ = !music_.empty();
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    requests_.push_back({Kind::MusicVolume, {}, false, 0, volume});
}

}  // namespace ink

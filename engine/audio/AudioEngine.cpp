/*
 * Passes sound requests on to the installed backend. Calls that take a name turn it into a path
 * first, and an empty path ends the call before the backend hears of it. backend_ is never null,
 * because a silent backend fills in when there is no other, so the methods use it unchecked.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace ink {
namespace {

// Its playEffect returns 0, the id for an effect that did not start.
class SilentAudioBackend final : public AudioBackend {
public:
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool) override { return 0; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
};

float clampedVolume(float volume) {
    // Negated so that NaN, which fails every comparison, ends here as 0; testing volume <= 0 would
    // let it through to become 1.
    if (!(volume > 0)) return 0;
    return volume < 1 ? volume : 1;
}

}  // namespace

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The previous backend is destroyed by this assignment, once its replacement exists.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

std::string AudioEngine::resolve(const std::string& name) {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    if (path.empty() || !FileUtils::shared().isFileExist(path)) {
        // insert reports true only for a name not yet in the set, which limits the log to the
        // first miss. The file is still looked up on each call, so a sound that appears later
        // plays.
        if (reportedMissing_.insert(name).second) log("%s: sound not found; it stays silent", name.c_str());
        return {};
    }
    return path;
}

void AudioEngine::preloadEffect(const std::string& name) {
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    return path.empty() ? 0 : backend_->playEffect(path, loop);
}

void AudioEngine::stopEffect(unsigned id) {
    // Lets callers hand back the 0 of a failed playEffect without checking it.
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::unloadEffect(const std::string& name) {
    // Does not go through resolve(), so unloading a sound whose file is gone logs nothing and can
    // still reach the backend.
    const std::string path = FileUtils::shared().fullPathForFilename(name);
    if (!path.empty()) backend_->unloadEffect(path);
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    // A missing track leaves the backend alone, so music already playing goes on.
    if (!path.empty()) backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is the one kept: after setting 1.5 the getter returns 1.
    musicVolume_ = clampedVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampedVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace ink

/*
 * Collects effect names in a set, so they play in name order rather than in the order they were
 * asked for.
 */
#include "base/SoundManager.h"

#include "engine/audio/AudioEngine.h"

SoundManager& SoundManager::sharedInstance() {
    static SoundManager* instance = new SoundManager();  // lives as long as the process
    return *instance;
}

void SoundManager::add(const std::string& name) { queue.insert(name); }

void SoundManager::play() {
    for (const std::string& name : queue) ink::AudioEngine::shared().playEffect(name);
    queue.clear();
}

#pragma once
// The game on the build's generated resources, for tests that play real stages and screens:
// the resource folder, a host (the in-memory one, usually), audio recorded instead of played,
// and a data store started afresh.
// Closing puts every process-wide cache back, so the next test starts from nothing.

#include <memory>

#include "combat/ActionsRepository.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/MemoryHost.h"

// Returns the recorder that now takes the game's sounds.
inline ink::RecordingAudioBackend* openGeneratedWorld(HostBridge& host) {
    ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
    ink::FileUtils::shared().setSearchPaths({""});
    HostBridge::install(&host);
    auto recorder = std::make_unique<ink::RecordingAudioBackend>();
    ink::RecordingAudioBackend* audio = recorder.get();
    ink::AudioEngine::shared().setBackend(std::move(recorder));
    ink::UserDefault::shared().setFilePath("");
    DataManager::sharedManager()->startUp();
    return audio;
}

inline void closeGeneratedWorld() {
    ink::AutoreleasePool::shared().drain();
    ink::SpriteFrameCache::shared().removeSpriteFrames();
    ink::TextureCache::shared().removeAllTextures();
    ActionsRepository::sharedInstance()->reset();
    ink::AudioEngine::shared().setBackend(nullptr);
    HostBridge::install(nullptr);
    ink::FileUtils::shared().setSearchPaths({""});
    ink::FileUtils::shared().setResourceRoot("");
}

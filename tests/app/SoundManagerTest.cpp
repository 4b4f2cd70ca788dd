/*
 * Puts a recording backend into the shared audio engine, so what SoundManager plays can be read
 * back as file paths and requests, and takes it out again at the end.
 */
#include "base/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/io/IoTestHelpers.h"

// Two sounds, one queued three times: each plays once, and the queue starts over empty.
TEST(SoundManager, PlaysEachQueuedSoundOnceAndEmptiesTheQueue) {
    ink::test::ResourceFolder folder;
    folder.write("sound/punch0.wav", "RIFF");
    folder.write("sound/coin.wav", "RIFF");
    auto recorder = std::make_unique<ink::RecordingAudioBackend>();
    // The raw pointer is taken before the move leaves recorder null; it is used only until the
    // backend is replaced at the end.
    ink::RecordingAudioBackend* audio = recorder.get();
    ink::AudioEngine::shared().setBackend(std::move(recorder));

    SoundManager& sounds = SoundManager::sharedInstance();
    for (const char* name : {"sound/punch0.wav", "sound/coin.wav", "sound/punch0.wav", "sound/punch0.wav"})
        sounds.add(name);
    EXPECT_EQ(sounds.getQueue().size(), 2u);
    sounds.play();
    // coin comes before punch0 although it was added later, so this is not the order of adding.
    EXPECT_EQ(audio->playedEffects(), (std::vector<std::string>{folder / "sound/coin.wav", folder / "sound/punch0.wav"}));
    for (const ink::AudioRequest& request : audio->requests()) EXPECT_FALSE(request.loop);
    EXPECT_TRUE(sounds.getQueue().empty());

    audio->clear();
    sounds.play();
    EXPECT_TRUE(audio->playedEffects().empty()) << "a frame without sounds plays none";
    ink::AudioEngine::shared().setBackend(nullptr);
}

/*
 * Checks the shared audio facade through a backend that records requests instead of playing sound.
 * A call's file name is resolved against a temporary resource root and, if the file is found,
 * passed on as a request, which the tests compare with the expected list. The engine object
 * outlives the tests, so the fixture resets its volumes and backend around each one. The backend
 * belongs to the engine, and the tests watch it through a plain pointer.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/headless/RecordingAudioBackend.h"
#include "../io/IoTestHelpers.h"

namespace ink {
namespace {

using Kind = AudioRequest::Kind;

// The shared facade over a recording backend, with sound files in a fresh resource root.
class AudioEngineTest : public ::testing::Test {
protected:
    // Volumes are set first because installing a backend sends it the current ones; the clear then
    // drops those requests, so a test starts from an empty list.
    void SetUp() override {
        // A few bytes are enough for the files, as the tests compare paths and requests and never
        // decoded sound.
        punch = folder.write("sound/punch0.wav", "RIFF");
        music = folder.write("sound/main.mp3", "ID3");
        audio.setEffectsVolume(1);
        audio.setBackgroundMusicVolume(1);
        auto owned = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, after which the local owner is empty.
        backend = owned.get();
        audio.setBackend(std::move(owned));
        backend->clear();
    }
    // Takes the backend out of the shared engine, so the next test does not inherit it.
    void TearDown() override { audio.setBackend(nullptr); }

    test::QuietLog quiet;
    const test::ResourceFolder folder;
    std::string punch, music;
    AudioEngine& audio = AudioEngine::shared();
    RecordingAudioBackend* backend = nullptr;
};

TEST_F(AudioEngineTest, EffectsResolveNamesAndForwardInOrder) {
    audio.preloadEffect("sound/punch0.wav");
    const unsigned first = audio.playEffect("sound/punch0.wav");
    const unsigned second = audio.playEffect("sound/punch0.wav", true);
    // Zero is kept for "nothing played", so a real effect needs another number, and two plays of
    // one file need different ones to be stopped separately.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopEffect(second);
    audio.stopEffect(0);  // "nothing played" stops nothing
    audio.stopAllEffects();
    audio.unloadEffect("sound/punch0.wav");
    EXPECT_EQ(backend->playedEffects(), (std::vector<std::string>{punch, punch}));
    // The whole list is compared, so an extra request would fail as well: the stop of number 0
    // leaves no trace. The paths are the full ones from the fixture although short names were
    // passed in.
    EXPECT_EQ(backend->requests(), (std::vector<AudioRequest>{
                                       {Kind::PreloadEffect, punch},
                                       {Kind::PlayEffect, punch, false, first},
                                       {Kind::PlayEffect, punch, true, second},
                                       {Kind::PauseAllEffects},
                                       {Kind::ResumeAllEffects},
                                       {Kind::StopEffect, {}, false, second},
                                       {Kind::StopAllEffects},
                                       {Kind::UnloadEffect, punch},
                                   }));
}

TEST_F(AudioEngineTest, MusicStateFollowsPauseResumeAndStop) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.preloadBackgroundMusic("sound/main.mp3");
    audio.playBackgroundMusic("sound/main.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(backend->currentMusic(), music);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(backend->currentMusic(), "");
    // The resume is still forwarded, as the final request below shows, but it must not bring back
    // the stopped music.
    audio.resumeBackgroundMusic();  // nothing left to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Asking whether music plays is not recorded; only the six commands appear.
    EXPECT_EQ(backend->requests(), (std::vector<AudioRequest>{
                                       {Kind::PreloadMusic, music},
                                       {Kind::PlayMusic, music, true},
                                       {Kind::PauseMusic},
                                       {Kind::ResumeMusic},
                                       {Kind::StopMusic},
                                       {Kind::ResumeMusic},
                                   }));
}

TEST_F(AudioEngineTest, VolumesAreClampedKeptAndHandedToANewBackend) {
    // Values below 0 become 0 and those above 1 become 1. NaN needs its own care, since
    // comparisons with it are false and an ordinary clamp would let it through; it counts as 0.
    const struct {
        float asked, kept;
    } cases[] = {{0.3f, 0.3f}, {-1, 0}, {7, 1}, {std::nanf(""), 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.asked;
        const auto& requests = backend->requests();
        // Music was set just before effects, so the two newest requests are theirs in that order,
        // and the older ones do not matter. They carry the kept value, not the one asked for.
        EXPECT_EQ(requests[requests.size() - 2], (AudioRequest{Kind::MusicVolume, {}, false, 0, c.kept}));
        EXPECT_EQ(requests.back(), (AudioRequest{Kind::EffectsVolume, {}, false, 0, c.kept}));
    }
    // Two different values, so that swapping them on the way to the new backend would show.
    audio.setBackgroundMusicVolume(0.25f);
    audio.setEffectsVolume(0.75f);
    auto replacement = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* fresh = replacement.get();
    // The engine now holds the replacement, so only the new pointer is used from here on.
    audio.setBackend(std::move(replacement));
    EXPECT_EQ(fresh->requests(), (std::vector<AudioRequest>{{Kind::MusicVolume, {}, false, 0, 0.25f},
                                                            {Kind::EffectsVolume, {}, false, 0, 0.75f}}));
}

TEST_F(AudioEngineTest, MissingSoundsStaySilentAndAreReportedOnce) {
    EXPECT_EQ(audio.playEffect("sound/nothing.wav"), 0u);
    EXPECT_EQ(audio.playEffect("sound/nothing.wav"), 0u);
    audio.playBackgroundMusic("sound/nothing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // A name that cannot be resolved stops at the facade and never becomes a request.
    EXPECT_TRUE(backend->requests().empty());
    int reports = 0;
    // Adds one for each log line naming the effect; two failed plays must leave a single line.
    for (const std::string& line : LogBuffer::lines()) reports += line.find("sound/nothing.wav") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(LogBuffer::contains("sound/nothing.mp3"));
}

TEST_F(AudioEngineTest, WithoutABackendEverythingIsSilent) {
    audio.setBackend(nullptr);
    // The file exists, so the 0 comes from the missing backend alone.
    EXPECT_EQ(audio.playEffect("sound/punch0.wav"), 0u);
    audio.playBackgroundMusic("sound/main.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace ink

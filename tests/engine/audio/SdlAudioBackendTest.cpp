/*
 * Plays generated sound files through the SDL audio backend and checks the handles, the music
 * state and the log it leaves behind. The helpers build a WAV and an MP3 in memory, a temporary
 * folder turns them into files, and the backend is given their paths. The opening test sends its
 * requests before it first calls isOpen, while the fixture calls isOpen in SetUp, so its tests
 * start with a device known to be open.
 */
#include "engine/backends/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../io/IoTestHelpers.h"

namespace ink {
namespace {

// Pushes the lowest byte first, whatever the byte order of the machine: 22050 is 0x5622, so two
// bytes of it come out as 22 56 in hex.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A tenth of a second of a quiet square wave, 16-bit mono PCM.
std::string squareWaveWav() {
    constexpr std::uint32_t rate = 22050, samples = rate / 10;
    std::string wav = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header follow this
    // field, then 2205 samples of 2 bytes, 4446 in all.
    appendLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2);  // PCM
    appendLittleEndian(wav, 1, 2);  // mono
    appendLittleEndian(wav, rate, 4);
    appendLittleEndian(wav, rate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, samples * 2, 4);
    // The level flips after 50 samples, which makes a period of 100 and a tone of about 220 Hz.
    // 0xffff - 2000 is 63535, which reads as -2001 in signed 16 bits.
    for (std::uint32_t i = 0; i < samples; ++i) appendLittleEndian(wav, (i / 50) % 2 ? 2000 : 0xffff - 2000, 2);
    return wav;
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz): a header and zeroed side information.
std::string silentMp3() {
    std::string frame("\xff\xfb\x90\x00", 4);
    // A frame at this rate is 144 * 128000 / 44100 bytes, 417 when rounded down. A wrong length
    // would put the next header where a decoder does not expect it. Forty frames of 1152 samples
    // last a little over a second.
    frame.resize(417, '\0');
    std::string mp3;
    for (int i = 0; i < 40; ++i) mp3 += frame;
    return mp3;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!backend.isOpen()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    }

    // Built before the backend and destroyed after it, so the backend's whole life falls inside
    // the quiet log's.
    test::QuietLog quiet;
    SdlAudioBackend backend;
    test::TempFolder folder;
};

// The device opens on a thread while the game starts: what the game asked for meanwhile (the
// title's music, paused or not, its volume, the preloads) is there once it is open.
TEST(SdlAudioBackendOpening, WhatWasAskedWhileTheDeviceOpenedIsDoneOnceItIs) {
    test::QuietLog quiet;
    test::TempFolder folder;
    const std::string wav = folder.write("punch.wav", squareWaveWav());
    const std::string mp3 = folder.write("main.mp3", silentMp3());
    SdlAudioBackend backend;
    backend.setMusicVolume(0.25f);
    backend.preloadEffect(wav);
    backend.playMusic(mp3, true);
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying()) << "paused before or after the device opened";
    if (!backend.isOpen()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    // -1 reads the volume without setting it: a quarter of SDL_mixer's 128 is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_NE(backend.playEffect(wav, false), 0u);
    EXPECT_TRUE(LogBuffer::lines().empty());
}

TEST_F(SdlAudioBackendTest, OpensWithMp3Decoding) {
    EXPECT_FALSE(LogBuffer::contains("MP3 decoding unavailable"));
}

TEST_F(SdlAudioBackendTest, PlaysAndStopsWavEffects) {
    const std::string wav = folder.write("punch.wav", squareWaveWav());
    backend.setEffectsVolume(0.5f);
    backend.preloadEffect(wav);
    const unsigned first = backend.playEffect(wav, false);
    const unsigned looping = backend.playEffect(wav, true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(looping, 0u);
    EXPECT_NE(first, looping);
    backend.pauseAllEffects();
    backend.resumeAllEffects();
    backend.stopEffect(looping);
    backend.stopAllEffects();
    backend.unloadEffect(wav);
    EXPECT_NE(backend.playEffect(wav, false), 0u) << "an unloaded effect loads again";
    EXPECT_TRUE(LogBuffer::lines().empty());
}

TEST_F(SdlAudioBackendTest, Mp3MusicPausesResumesAndStops) {
    const std::string mp3 = folder.write("main.mp3", silentMp3());
    backend.setMusicVolume(0.3f);
    backend.preloadMusic(mp3);
    backend.playMusic(mp3, true);
    EXPECT_TRUE(backend.isMusicPlaying()) << testing::PrintToString(LogBuffer::lines());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, UnreadableFilesAreLoggedAndSilent) {
    const std::string bad = folder.write("bad.wav", "not a sound");
    EXPECT_EQ(backend.playEffect(bad, false), 0u);
    backend.playMusic(bad, true);
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_TRUE(LogBuffer::contains(bad + ": cannot load sound"));
    EXPECT_TRUE(LogBuffer::contains(bad + ": cannot load music"));
}

}  // namespace
}  // namespace ink

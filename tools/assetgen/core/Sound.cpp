/*
 * Adjusts the level of float samples and writes them as WAV or MP3. Samples are interleaved by
 * channel, and normalize and fadeEdges change them in place. writeSound picks the encoder from the
 * name's ending; both encoders convert through toPcm and build the whole file in memory before
 * handing it to Output, so a failed encoding writes nothing.
 */
#include "core/Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

// WAV stores the low byte first. Writing byte by byte gives the same file on any machine: 0x1234
// becomes 34, then 12.
void put16(std::string& bytes, unsigned value) {
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& bytes, unsigned value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

int16_t toPcm(float sample) {
    // Clamping first makes samples beyond full scale flatten instead of wrapping round to the
    // other sign; 0.5 becomes 16384.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void writeWav(Output& out, std::string_view name, const Sound& sound) {
    const unsigned dataSize = static_cast<unsigned>(sound.samples.size() * 2);
    std::string bytes = "RIFF";
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    put32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, static_cast<unsigned>(sound.channels));
    put32(bytes, sampleRate);
    put32(bytes, static_cast<unsigned>(sampleRate * sound.channels * 2));
    put16(bytes, static_cast<unsigned>(sound.channels * 2));
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataSize);
    for (float sample : sound.samples) put16(bytes, static_cast<uint16_t>(toPcm(sample)));
    out.writeText(name, bytes);
}

void writeMp3(Output& out, std::string_view name, const Sound& sound) {
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, sound.channels);
    lame_set_mode(lame, sound.channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame, sound.channels == 2 ? 160 : 96);
    lame_set_quality(lame, 7);
    // The Info tag carries the encoder delay and padding, so players that honour it loop
    // music without a gap.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error(std::string(name) + ": LAME refuses the encoder settings");
    }
    std::vector<short> left, right;
    const size_t frames = sound.frames();
    for (size_t i = 0; i < frames; ++i) {
        left.push_back(toPcm(sound.samples[i * sound.channels]));
        // In mono this index equals the left one, so both buffers hold the same samples; in stereo
        // it picks the second of each pair.
        right.push_back(toPcm(sound.samples[i * sound.channels + sound.channels - 1]));
    }
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 16384);
    int size = lame_encode_buffer(lame, left.data(), right.data(), static_cast<int>(frames), mp3.data(),
                                  static_cast<int>(mp3.size()));
    if (size >= 0) {
        // LAME holds back its last frames until flushed, and without this the end of the sound
        // would be missing. An error code from either call ends up in size, so one check covers
        // both.
        const int tail = lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
        size = tail < 0 ? tail : size + tail;
    }
    if (size < 0) {
        lame_close(lame);
        throw std::runtime_error(std::string(name) + ": LAME failed with code " + std::to_string(size));
    }
    // LAME reserved the first frame for the tag; fill it in now that the stream is known.
    unsigned char tag[2880];
    // The tag can be read only after the flush and before lame_close.
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= static_cast<size_t>(size)) std::memcpy(mp3.data(), tag, tagSize);
    lame_close(lame);
    out.writeBytes(name, mp3.data(), static_cast<size_t>(size));
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void normalize(Sound& sound, double peak) {
    float loudest = 0;
    for (float s : sound.samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale and would divide by zero. Otherwise a loudest sample of 0.25
    // with peak 0.5 gives a gain of 2.
    if (loudest <= 0) return;
    const float gain = static_cast<float>(peak / loudest);
    for (float& s : sound.samples) s *= gain;
}

void fadeEdges(Sound& sound, double seconds) {
    const size_t frames = sound.frames();
    // Stopping at half the length keeps the two fades apart: 100 frames fade over at most 50 at
    // each end.
    const size_t fade = std::min(frames / 2, static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < fade; ++i) {
        // The outermost frames get gain 0. A fade of 4 frames runs 0, 0.25, 0.5, 0.75 inwards from
        // both ends.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < sound.channels; ++c) {
            sound.samples[i * sound.channels + c] *= gain;
            sound.samples[(frames - 1 - i) * sound.channels + c] *= gain;
        }
    }
}

void writeSound(Output& out, std::string_view name, const Sound& sound) {
    if (endsWith(name, ".wav")) writeWav(out, name, sound);
    else if (endsWith(name, ".mp3")) writeMp3(out, name, sound);
    else throw std::runtime_error(std::string(name) + ": a sound's name must end in .wav or .mp3");
}

}  // namespace assetgen

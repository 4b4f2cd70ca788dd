#pragma once

#include <string_view>
#include <vector>

#include "core/Output.h"

namespace assetgen {

inline constexpr int sampleRate = 44100;

// Samples from -1 to 1, interleaved when there are two channels.
struct Sound {
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Scales the sound so that its loudest sample reaches `peak`.
void normalize(Sound& sound, double peak = 0.89);

// Fades the first and last `seconds` in and out, so a sound starts and stops without a click.
void fadeEdges(Sound& sound, double seconds);

// Writes 16-bit PCM WAV when the name ends in ".wav" and MP3 through LAME when it ends in ".mp3".
void writeSound(Output& out, std::string_view name, const Sound& sound);

}  // namespace assetgen

/*
 * Turns key poses into frames: each key gives its own number of frames, easing toward the next,
 * and the last is held still.
 */
#include "content/characters/Movement.h"

#include <cmath>

namespace assetgen::content::characters {

std::vector<Pose> keys(const std::vector<Key>& list) {
    std::vector<Pose> frames;
    for (size_t k = 0; k < list.size(); ++k) {
        const Key& key = list[k];
        if (k + 1 == list.size()) {
            for (int i = 0; i < key.frames; ++i) frames.push_back(key.pose);
            break;
        }
        for (int i = 0; i < key.frames; ++i) {
            const double t = static_cast<double>(i) / key.frames;
            // With 2 frames the weights are 0 and 0.5; the next key's first frame completes the
            // move.
            frames.push_back(mix(key.pose, list[k + 1].pose, 0.5 - 0.5 * std::cos(t * M_PI)));
        }
    }
    return frames;
}

}  // namespace assetgen::content::characters

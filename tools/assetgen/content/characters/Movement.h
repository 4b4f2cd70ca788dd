#pragma once

#include <string>
#include <vector>

#include "content/characters/Rig.h"

namespace assetgen::content::characters {

// An attack window: the frames in which the blow lands and what it deals.
struct Window {
    int start, end;           // frame indices, inclusive
    char point = 'M';         // 'T' top, 'M' middle, 'B' bottom
    int damage = 10;
    Point knockBack{3, 0};    // x points (or speed), y body heights: above 0 launches
    std::string sound;        // empty: the game's default whoosh
    double jump = 0;          // the attacker rises this many body heights (uppercuts)
};

inline Window hits(char point, int damage, Point knockBack, std::string sound = {}, double jump = 0) {
    return {0, 0, point, damage, knockBack, std::move(sound), jump};
}

struct Movement {
    std::string name;
    double frameDelay = 0.06;
    bool repeat = false;
    std::vector<Pose> frames;
    Point move{0, 0};         // body move over the movement; y above 0 is a jump in body heights
    int moveStart = 0;
    double easeInRate = 0.3;
    std::vector<Window> windows;
    Extremity striker = Extremity::frontHand;  // what the attack box follows
    double reach = 0;         // the attack box reaches this much further forward (a pipe)
};

// A key pose held for `frames` frames on the way to the next key (eased in and out).
struct Key {
    Pose pose;
    int frames = 1;
};
std::vector<Pose> keys(const std::vector<Key>& list);

// `count` frames of a cycle: frame i shows make(i / count).
template <typename Make>
std::vector<Pose> cycle(int count, Make&& make) {
    std::vector<Pose> frames;
    for (int i = 0; i < count; ++i) frames.push_back(make(static_cast<double>(i) / count));
    return frames;
}

}  // namespace assetgen::content::characters

#pragma once
// The stage's per-frame sound queue. Objects queue their sounds while they step; the frame
// plays the queue once, so a sound asked for by many objects in one frame plays once.

#include <set>
#include <string>

class SoundManager {
public:
    static SoundManager& sharedInstance();

    void add(const std::string& name);
    // Plays every queued sound once, not looping, and empties the queue.
    void play();

    const std::set<std::string>& getQueue() const { return queue; }

private:
    SoundManager() = default;

    std::set<std::string> queue;
};

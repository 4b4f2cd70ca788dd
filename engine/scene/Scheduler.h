#pragma once
// Per-frame and interval callbacks by target, under one time scale that multiplies every frame
// time. Targets are not owned: a node unschedules itself when it is cleaned up or destroyed.

#include <functional>
#include <string>
#include <vector>

namespace ink {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Steps everything once with dt * time scale: per-frame callbacks in priority order (lower
    // first), then interval callbacks. Callbacks added during a step first run next frame.
    void update(float dt);

    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAll(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

private:
    struct Entry {
        const void* target;
        std::string key;  // empty for the per-frame update
        Callback callback;
        int priority;
        float interval;
        unsigned repeatsLeft;
        float delay;
        float elapsed;
        bool paused;
        bool dead;
    };

    void add(Entry entry);
    Entry* find(const void* target, const std::string& key);
    const Entry* find(const void* target, const std::string& key) const;
    template <class F> void forTarget(const void* target, F&& f);

    std::vector<Entry> updates_;    // sorted by priority
    std::vector<Entry> timers_;
    std::vector<Entry> incoming_;
    bool updating_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace ink

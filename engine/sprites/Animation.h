#pragma once
// Frames shown one after another with a fixed delay. The animation also remembers which of
// its frames an animate action showed last, so game code can read per-frame data (boxes,
// offsets) for the picture on screen.

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

namespace ink {

class Animation : public Ref {
public:
    // A null frame (a name missing from the cache) keeps its place, so indices still match the
    // per-frame data read beside them; showing it leaves the previous picture up.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

    // Whether the animate action puts back the frame shown before it when it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // -1 before any frame was shown.
    int getDisplayedFrameIndex() const { return displayedFrameIndex_; }
    void setDisplayedFrameIndex(int index) { displayedFrameIndex_ = index; }

    // Same frames (shared), delay and restore flag; the copy has shown nothing yet.
    Animation* clone() const;
    // The frames in reverse order; shown nothing yet.
    Animation* reversed() const;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    bool restoreOriginalFrame_ = false;
    int displayedFrameIndex_ = -1;
};

}  // namespace ink

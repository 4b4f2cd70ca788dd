#pragma once
// The single application object: launch, background, foreground and focus.

#include "engine/math/Geometry.h"
#include "engine/scene/Application.h"

namespace ink {
class Node;
}

class GameApp : public ink::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationFocusChanged(bool focused) override;

    void preloadResources();
    void processLaunchCount();

    // 480 or 568 points wide by 320 high, whichever reference ratio the frame is closer to;
    // an exact tie goes to 568.
    static float designWidthForFrame(const ink::Size& frameSize);
};

#pragma once
// A backend whose main loop also ends when the process is asked to stop (SIGTERM, SIGINT,
// SIGHUP), the way closing the window ends it, so the game shuts down cleanly and the exit save
// runs. Only signals left at their default action are taken over (the window library may
// already turn some into its own quit event), and they get it back at the end.

#include <signal.h>

#include <vector>

#include "engine/backends/Backend.h"

class QuitOnSignals : public ink::Backend {
public:
    explicit QuitOnSignals(ink::Backend& inner);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    ink::Size frameSize() const override { return inner_.frameSize(); }
    ink::RenderDevice* device() override { return inner_.device(); }
    void pollEvents(std::vector<ink::PlatformEvent>& out) override;
    float frameTime(float interval) override { return inner_.frameTime(interval); }
    void endFrame(float interval) override { inner_.endFrame(interval); }
    void waitForEvents() override;

private:
    struct Replaced {
        int signal;
        struct sigaction previous;
    };

    ink::Backend& inner_;
    std::vector<Replaced> replaced_;
};

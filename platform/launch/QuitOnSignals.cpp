/*
 * Turns stop signals into a Quit event on the next poll, with a flag as the only link between the
 * handler and the main loop. The constructor clears the flag and takes over the signals, and the
 * destructor puts the previous actions back.
 */
#include "platform/launch/QuitOnSignals.h"

#include <csignal>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void askToStop(int) { stopAsked = 1; }

}  // namespace

QuitOnSignals::QuitOnSignals(ink::Backend& inner) : inner_(inner) {
    stopAsked = 0;
    for (const int signal : kStopSignals) {
        Replaced entry{signal, {}};
        // A null new action only reads the current one, so an ignored or already handled signal is
        // left alone.
        if (::sigaction(signal, nullptr, &entry.previous) != 0 || entry.previous.sa_handler != SIG_DFL) continue;
        struct sigaction handler {};
        handler.sa_handler = askToStop;
        sigemptyset(&handler.sa_mask);
        if (::sigaction(signal, &handler, nullptr) == 0) replaced_.push_back(entry);
    }
}

QuitOnSignals::~QuitOnSignals() {
    for (const Replaced& entry : replaced_) ::sigaction(entry.signal, &entry.previous, nullptr);
}

void QuitOnSignals::pollEvents(std::vector<ink::PlatformEvent>& out) {
    inner_.pollEvents(out);
    // The flag is not cleared here, so every later poll reports Quit again.
    if (stopAsked) out.push_back({ink::PlatformEvent::Kind::Quit});
}

void QuitOnSignals::waitForEvents() {
    // Waiting after the request could block with the Quit still undelivered.
    if (!stopAsked) inner_.waitForEvents();
}

/*
 * Keeps one process-wide host pointer and, while it is null, hands out a single in-memory host
 * built on first use, which logs its one notice then.
 */
#include "base/HostBridge.h"

#include "engine/core/Log.h"
#include "base/MemoryHost.h"

namespace {

HostBridge* installedHost = nullptr;

HostBridge* fallbackHost() {
    static MemoryHost host;
    static bool announced = false;
    if (!announced) {
        ink::log("No host installed: preferences are kept in memory only and will not persist");
        announced = true;
    }
    return &host;
}

}  // namespace

HostBridge* HostBridge::instance() { return installedHost ? installedHost : fallbackHost(); }

void HostBridge::install(HostBridge* host) { installedHost = host; }

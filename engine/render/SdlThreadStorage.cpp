/*
 * A thread's first call builds a thread_local object whose destructor frees SDL's storage; later
 * calls add nothing.
 */
#include "engine/render/SdlThreadStorage.h"

#include <SDL.h>

namespace ink {

namespace {

struct SdlThreadStorage {
    ~SdlThreadStorage() { SDL_TLSCleanup(); }
};

}  // namespace

void releaseSdlStorageWhenThreadEnds() {
    thread_local SdlThreadStorage storage;
    (void)storage;
}

}  // namespace ink

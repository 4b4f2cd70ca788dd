#pragma once
// SDL keeps each thread's error text in storage of its own that only SDL_TLSCleanup frees, and
// only from that thread: a worker that decodes pictures through SDL would leave it behind when
// it ends. A thread that calls into SDL says so once, and its storage goes with it.

namespace ink {

void releaseSdlStorageWhenThreadEnds();

}  // namespace ink

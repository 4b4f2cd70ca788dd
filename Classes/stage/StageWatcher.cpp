/*
 * Keeps the one current watcher in a plain pointer, which it never deletes.
 */
#include "stage/StageWatcher.h"

namespace {
StageWatcher* watching = nullptr;
}

StageWatcher* StageWatcher::current() { return watching; }

void StageWatcher::watch(StageWatcher* watcher) { watching = watcher; }

void StageWatcher::unwatch(StageWatcher* watcher) {
    if (watching == watcher) watching = nullptr;
}

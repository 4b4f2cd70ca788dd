/*
 * Keeps parsed movement files by path in one process-wide map; storing a path again replaces its
 * movements, and pointers handed out end with reset().
 */
#include "combat/ActionsRepository.h"

ActionsRepository* ActionsRepository::sharedInstance() {
    static ActionsRepository instance;
    return &instance;
}

const MovementDictionary* ActionsRepository::objectForKey(const std::string& path) const {
    const auto found = cache_.find(path);
    return found == cache_.end() ? nullptr : &found->second;
}

void ActionsRepository::setObject(MovementDictionary movements, const std::string& path) {
    cache_[path] = std::move(movements);
}

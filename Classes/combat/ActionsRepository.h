#pragma once
// Movement files parsed once per cache lifetime: later characters of a class get copies of
// the cached movements instead of reading the file again. The cache is emptied whenever the
// sprite sheets its animations show are replaced.

#include <map>
#include <string>

#include "combat/ActionDefinition.h"

class ActionsRepository {
public:
    static ActionsRepository* sharedInstance();

    bool hasKey(const std::string& path) const { return cache_.contains(path); }
    // The cached movements of a file, or null; hand out copies of them, never these.
    const MovementDictionary* objectForKey(const std::string& path) const;
    void setObject(MovementDictionary movements, const std::string& path);
    void reset() { cache_.clear(); }

private:
    ActionsRepository() = default;

    std::map<std::string, MovementDictionary> cache_;
};

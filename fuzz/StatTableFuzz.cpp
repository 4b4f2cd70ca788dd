// "statDefinition.plist": any file gives answers to every stat query.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace {

std::string folder() {
    // The initializer runs on the first call only, so one folder is made per process and the
    // search path is set along with it, before any file is written.
    static const std::string path = [] {
        // A writable array, since mkdtemp() replaces the X characters in place. If it fails, /tmp
        // itself serves as the folder.
        char name[] = "/tmp/stattable_fuzzXXXXXX";
        const char* made = mkdtemp(name);
        ink::FileUtils::shared().setSearchPaths({made ? made : "/tmp"});
        return std::string(made ? made : "/tmp");
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    const std::string path = folder() + "/statDefinition.plist";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    const DataManager* store = DataManager::sharedManager();
    for (const char* stat : {"hp", "power", "critical", "defense", "special", "rage", "missing"}) {
        const int top = store->getMaxLevelForKey(stat);
        // Levels around the reported top, such as 4, 5 and 6 for a top of 5, along with low,
        // negative and extreme ones.
        for (int level : {INT_MIN, -1, 0, 1, 2, top - 1, top, top + 1, INT_MAX}) {
            store->getCostPerLevel(level, stat);
            store->getIncreaseAmountByLevel(level, stat);
            store->getValuePerLevel(level, stat);
        }
    }
    return 0;
}

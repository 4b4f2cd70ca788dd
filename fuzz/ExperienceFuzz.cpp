// "experience.dat": any text gives a curve, and every query on it answers.
#include <climits>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    DataManager* store = DataManager::sharedManager();
    store->experienceTable = DataManager::parseExperienceTable({reinterpret_cast<const char*>(data), size}, "fuzz");
    const int count = static_cast<int>(store->experienceTable.size());
    // The levels on both sides of each end of the table, plus the integer extremes. An empty table
    // makes the last three before INT_MAX -1, 0 and 1.
    for (int level : {INT_MIN, -1, 0, 1, 2, count - 1, count, count + 1, INT_MAX}) {
        store->getMinExp(level);
        store->getMaxExp(level);
    }
    for (int entry : store->experienceTable) {
        store->getCharacterLevelByExperience(entry);
        // Asks just below each entry as well: 100 is followed by 99. INT_MIN has nothing below it,
        // and subtracting would overflow.
        store->getCharacterLevelByExperience(entry == INT_MIN ? entry : entry - 1);
    }
    store->getCharacterLevelByExperience(INT_MAX);
    return 0;
}

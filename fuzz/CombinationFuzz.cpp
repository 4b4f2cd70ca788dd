// Combination text: any input leaves a usable tree, and what is written reads back the same.
#include <cstdlib>
#include <string>

#include "combos/ComboManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    // Seeded from the input's size, so the same input draws the same random numbers on every run.
    ink::seedRandom(static_cast<std::uint32_t>(size));
    {
        ink::RefPtr<ComboManager> manager = ComboManager::create();
        manager->loadComboDefinitionFromString({reinterpret_cast<const char*>(data), size});
        // Starts at -1 to try a negative command too. The results are dropped: these calls only
        // have to survive whatever tree the text left.
        for (short command = -1; command < 10; ++command) {
            manager->hasNextCombo(command);
            if (ComboDefinition* node = manager->findCombo(command)) {
                node->setPreview(command % 2 == 0);
                node->getActionName();
                manager->getDamageMultiplier(node);
                manager->getUpgradeCost(node);
                manager->getUpgradeStars(node);
            }
        }
        for (int i = 0; i < 8; ++i) manager->selectRandomCombo();
        manager->reset();
        ink::RefPtr<ComboDefinition> copy = manager->getRoot()->copy();

        const std::string written = manager->toXML();
        ink::RefPtr<ComboManager> again = ComboManager::create();
        again->loadComboDefinitionFromString(written);
        // Compares two written forms, not the input, which may be malformed or laid out
        // differently.
        if (again->toXML() != written) std::abort();
    }
    // Drained after the block, once the RefPtrs have let go, so autoreleased objects do not pile
    // up from one input to the next.
    ink::AutoreleasePool::shared().drain();
    return 0;
}

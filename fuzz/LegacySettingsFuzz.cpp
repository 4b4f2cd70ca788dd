// The engine's older settings file: any file reads as a store or as an empty one, the data
// store's first start migrates what it holds into the host without overwriting a slot the host
// already has, both slots then load, and the store written out reads back the same.
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/DataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "fuzz/FuzzFolder.h"
#include "base/MemoryHost.h"

namespace {

constexpr const char* kLegacyKeys[] = {"showedSkillUpgradeGuide", "showedStatUpgradeGuide", "hasReviewed",
                                       "launchCount", "nextReviewRequestCount", "musicVolume", "sfxVolume",
                                       "character0", "character1"};
constexpr const char* kHostSlot = "<root><coins value=\"1234\"/></root>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    ink::LogBuffer::clear();
    const auto file = fuzz::folder() / "engineSettings.xml";
    fuzz::emptyFolder();
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    ink::UserDefault& legacy = ink::UserDefault::shared();
    legacy.setFilePath(file.string());

    {
        MemoryHost host;
        // An odd size: the host already holds a newer slot 1, which must stay as it is.
        if (size % 2 == 1) host.setString(DataManager::slotKey(1), kHostSlot);
        HostBridge::install(&host);
        DataManager* store = DataManager::sharedManager();
        store->startUp();
        if (size % 2 == 1 && host.getString(DataManager::slotKey(1), "") != kHostSlot) std::abort();
        for (int slot = 0; slot < 2; ++slot) {
            store->prepareCharacterData(slot);
            if (!store->activeData) std::abort();
            store->saveActiveCharacterData();
        }
        HostBridge::install(nullptr);
        ink::AutoreleasePool::shared().drain();
    }

    std::string before[std::size(kLegacyKeys)];
    for (std::size_t i = 0; i < std::size(kLegacyKeys); ++i) before[i] = legacy.getStringForKey(kLegacyKeys[i]);
    if (!legacy.flush()) std::abort();
    legacy.setFilePath(file.string());
    for (std::size_t i = 0; i < std::size(kLegacyKeys); ++i)
        if (legacy.getStringForKey(kLegacyKeys[i]) != before[i]) std::abort();
    legacy.setFilePath("");
    return 0;
}

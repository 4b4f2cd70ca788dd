// Save-slot text: any input gives a record or none, and a record written out reads back equal.
#include <cstdlib>
#include <string>

#include "data/CharacterData.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    {
        ink::RefPtr<CharacterData> record =
            CharacterData::createWithXML({reinterpret_cast<const char*>(data), size}, "fuzz");
        if (record) {
            record->getValueForKey("hpLevel");
            record->setValueForKey(3, "rageLevel");
            const std::string written = record->toXML();
            ink::RefPtr<CharacterData> again = CharacterData::createWithXML(written, "fuzz again");
            if (!again || again->toXML() != written) std::abort();
        }
    }
    ink::AutoreleasePool::shared().drain();
    return 0;
}

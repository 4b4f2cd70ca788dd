// The desktop preference file: any file is read or set aside whole, and what was read, once
// written, reads back to the very same file.
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"
#include "platform/host/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    ink::LogBuffer::clear();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto file = fuzz::folder() / "preferences.xml";
    fuzz::emptyFolder();
    fuzz::writeFile(file, input);

    const PreferenceValues values = readPreferenceFile(file);
    if (fuzz::setAsideWhole(file, input)) {
        if (!values.empty()) std::abort();
        return 0;
    }
    if (!writePreferenceFile(file, values)) std::abort();
    const std::string written = fuzz::readFile(file);
    const PreferenceValues again = readPreferenceFile(file);
    if (!writePreferenceFile(file, again) || fuzz::readFile(file) != written) std::abort();
    return 0;
}

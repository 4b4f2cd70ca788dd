// The player's bindings in the preferences, one line of the input per action: whatever they
// say, every action keeps a key and a pad input, no input plays two actions of a group, Back
// keeps Escape and Backspace, and what is loaded is stored and loaded back the same.
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/ControlBindings.h"
#include "engine/core/Log.h"
#include "base/MemoryHost.h"

namespace {

constexpr ControlGroup kGroups[] = {ControlGroup::Stage, ControlGroup::Menus};

void checkSound() {
    for (ControlGroup group : kGroups) {
        std::set<std::pair<bool, int>> seen;
        const auto& bindings = ControlBindings::shared().get(group);
        const auto& defaults = ControlBindings::defaults(group);
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const ControlBinding& binding = bindings[i];
            if (binding.keys.empty() || binding.pad.empty()) std::abort();
            if (ControlBindings::keysAreFixed(defaults[i]) != ControlBindings::keysAreFixed(binding)) std::abort();
            for (int key : binding.keys)
                if (!seen.insert({false, key}).second) std::abort();
            for (int input : binding.pad)
                if (!seen.insert({true, input}).second) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    MemoryHost host;
    HostBridge::install(&host);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (ControlGroup group : kGroups)
        for (const ControlBinding& binding : ControlBindings::defaults(group)) {
            std::string line;
            if (std::getline(lines, line)) host.setString(ControlBindings::preferenceKey(binding), line);
        }
    ControlBindings& bindings = ControlBindings::shared();
    bindings.load();
    checkSound();

    std::string before;
    for (ControlGroup group : kGroups)
        for (const ControlBinding& binding : bindings.get(group)) {
            before += ControlBindings::describe(binding) + "\n";
            host.setString(ControlBindings::preferenceKey(binding), ControlBindings::describe(binding));
        }
    bindings.load();
    std::string after;
    for (ControlGroup group : kGroups)
        for (const ControlBinding& binding : bindings.get(group)) after += ControlBindings::describe(binding) + "\n";
    if (after != before) std::abort();
    HostBridge::install(nullptr);
    return 0;
}

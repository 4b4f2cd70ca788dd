// Feeds arbitrary bytes to the property-list reader, then writes what it read and reads that
// again, and runs every string through the geometry readers that frame lists use.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/GeometryStrings.h"
#include "engine/io/PropertyList.h"

namespace {

void visit(const ink::Value& value) {
    value.asInt();
    value.asFloat();
    value.asBool();
    if (value.getType() == ink::Value::Type::String) {
        const std::string text = value.asString();
        ink::vec2FromString(text);
        ink::rectFromString(text);
    }
    for (const ink::Value& item : value.asValueVector()) visit(item);
    for (const auto& [key, item] : value.asValueMap()) visit(item);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ink::LogBuffer::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ink::Value value =
        ink::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    visit(value);
    if (!value.isNull()) ink::parsePropertyList(ink::writePropertyList(value), "rewritten fuzz input");
    return 0;
}

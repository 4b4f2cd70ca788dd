/*
 * Converts a variant-held value to whatever type the caller asks for. The integer accessors meet
 * in asInt64() and the floating ones in asDouble(), so the narrower versions only add a range
 * check. Lookups that find nothing return a shared static null value or empty container, which
 * lets chained lookups run through absent keys without a test at each step.
 */
#include "engine/io/Value.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/io/NumberText.h"

namespace ink {
namespace {

// A cast from a double outside the target's range is undefined, so the limits are tested first.
// -3.9 gives -3, and NaN gives nothing, which leaves the caller its fallback.
std::optional<std::int64_t> truncated(double d) {
    if (std::isnan(d)) return std::nullopt;
    // 2^63 is exact as a double; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit) return std::numeric_limits<std::int64_t>::max();
    // Strictly less, because -2^63 itself fits and goes through the cast.
    if (d < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::optional<std::int64_t> integerFromText(const std::string& text) {
    // Whole numbers are tried first because a double has 53 bits of precision: 9007199254740993
    // would come back from it as 9007199254740992.
    if (auto whole = parseInteger(text)) return whole;
    if (auto real = parseReal(text)) return truncated(*real);
    return std::nullopt;
}

const Value& nullValue() {
    static const Value null;
    return null;
}

}  // namespace

std::string Value::asString() const {
    // getType() is the variant's index, so the std::get calls match their cases only while the
    // enum and the variant list the kinds in the same order; a mismatch would throw.
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real: return realText(std::get<double>(data_));
        case Type::String: return std::get<std::string>(data_);
        default: return {};
    }
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    std::optional<std::int64_t> result;
    switch (getType()) {
        case Type::Bool: result = std::get<bool>(data_) ? 1 : 0; break;
        case Type::Integer: result = std::get<std::int64_t>(data_); break;
        case Type::Real: result = truncated(std::get<double>(data_)); break;
        case Type::String: result = integerFromText(std::get<std::string>(data_)); break;
        default: break;
    }
    return result.value_or(fallback);
}

int Value::asInt(int fallback) const {
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // The fallback is an int, so it passes through the clamp unchanged. With a 32-bit int, a
    // stored 3000000000 gives 2147483647.
    const std::int64_t wide = asInt64(fallback);
    return static_cast<int>(wide < low ? low : wide > high ? high : wide);
}

double Value::asDouble(double fallback) const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real: return std::get<double>(data_);
        case Type::String: return parseReal(std::get<std::string>(data_)).value_or(fallback);
        default: return fallback;
    }
}

float Value::asFloat(float fallback) const {
    const double d = asDouble(fallback);
    constexpr double high = std::numeric_limits<float>::max();
    // Keeps the narrowing defined: out-of-range reals saturate to infinity instead.
    if (d > high) return std::numeric_limits<float>::infinity();
    if (d < -high) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

bool Value::asBool(bool fallback) const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_);
        case Type::Integer: return std::get<std::int64_t>(data_) != 0;
        // Anything but zero is true, so 0.5 and NaN both are.
        case Type::Real: return std::get<double>(data_) != 0;
        case Type::String: {
            const std::string& text = std::get<std::string>(data_);
            return !(text.empty() || text == "0" || text == "false" || text == "NO");
        }
        default: return fallback;
    }
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    const auto* vector = std::get_if<ValueVector>(&data_);
    return vector ? *vector : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<ValueMap>(&data_);
    return map ? *map : empty;
}

const Value* Value::find(const std::string& key) const {
    // The returned pointer leads into this value's own map and lasts only as long as that entry.
    const auto* map = std::get_if<ValueMap>(&data_);
    if (!map) return nullptr;
    const auto entry = map->find(key);
    return entry == map->end() ? nullptr : &entry->second;
}

const Value& Value::operator[](const std::string& key) const {
    const Value* entry = find(key);
    return entry ? *entry : nullValue();
}

const Value& Value::operator[](std::size_t index) const {
    // A dictionary indexed by number gives the null value, since it reads as an empty array here.
    const ValueVector& vector = asValueVector();
    return index < vector.size() ? vector[index] : nullValue();
}

std::size_t Value::size() const {
    if (const auto* map = std::get_if<ValueMap>(&data_)) return map->size();
    return asValueVector().size();
}

}  // namespace ink

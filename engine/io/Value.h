#pragma once
// A property-list value: null, bool, 64-bit integer, real, string, array or dictionary.
// Dictionaries keep their keys sorted, so a written file is the same whatever order it was
// built in. The accessors never throw: a value of another kind converts where that makes
// sense (files in the wild write numbers as strings) and yields the fallback otherwise.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ink {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    Value() = default;
    Value(bool b) : data_(b) {}                      // NOLINT: values convert implicitly by design
    Value(int i) : data_(std::int64_t{i}) {}         // NOLINT
    Value(std::int64_t i) : data_(i) {}              // NOLINT
    Value(double d) : data_(d) {}                    // NOLINT
    Value(const char* s) : data_(std::string(s)) {}  // NOLINT
    Value(std::string s) : data_(std::move(s)) {}    // NOLINT
    Value(ValueVector v) : data_(std::move(v)) {}    // NOLINT
    Value(ValueMap m) : data_(std::move(m)) {}       // NOLINT

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // Numbers and bools as decimal text ("true"/"false"); containers and null as "".
    std::string asString() const;
    // Numbers, bools and numeric text; a real is truncated toward zero and clamped to range.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    // Text is false when empty or exactly "0", "false" or "NO", true otherwise.
    bool asBool(bool fallback = false) const;
    // An empty container when the value is not one.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Entry of a dictionary / element of an array; a null value when absent or not a container.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](std::size_t index) const;
    // Null when the key is absent or this is not a dictionary.
    const Value* find(const std::string& key) const;
    // Entries of a container, 0 otherwise.
    std::size_t size() const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace ink

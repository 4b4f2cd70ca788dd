#pragma once
// A 64-bit FNV-1a hash built up piece by piece: the replay file's checksum and the stage's
// state digest. Numbers go in as their bytes, so equal digests mean equal bits, floats
// included.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class Fnv64 {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= kPrime;
        }
    }

    template <class Number>
        requires std::is_arithmetic_v<Number>
    void add(Number number) {
        char bytes[sizeof number];
        std::memcpy(bytes, &number, sizeof number);
        add(std::string_view(bytes, sizeof bytes));
    }

    std::uint64_t value() const { return hash_; }

    static std::uint64_t of(std::string_view bytes) {
        Fnv64 hash;
        hash.add(bytes);
        return hash.value();
    }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = kOffset;
};

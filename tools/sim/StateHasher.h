#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sim {

// FNV-1a over the little-endian bytes of each value added, floats by their bit pattern: the
// same state gives the same hash on every run, and any changed bit changes it.
class StateHasher {
public:
    template <typename T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Add(T value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            AddBits(static_cast<uint8_t>(value ? 1 : 0));
        } else if constexpr (std::is_floating_point_v<T>) {
            AddBits(std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(value));
        } else {
            AddBits(static_cast<std::make_unsigned_t<std::conditional_t<std::is_enum_v<T>, int64_t, T>>>(value));
        }
    }

    template <typename T, size_t N>
    void Add(const std::array<T, N>& values)
    {
        for (const T& value : values) {
            Add(value);
        }
    }

    uint64_t Value() const { return state; }
    // Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    template <typename Unsigned>
    void AddBits(Unsigned bits)
    {
        for (size_t i = 0; i < sizeof(Unsigned); ++i) {
            state ^= static_cast<uint8_t>(bits >> (8 * i));
            state *= 0x100000001b3ull;
        }
    }

    uint64_t state = 0xcbf29ce484222325ull;
};

}  // namespace sim

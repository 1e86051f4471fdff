#pragma once

#include <cstdint>

namespace picturegen {

// A small deterministic generator: every picture seeds its own, so the art never depends on the
// order in which threads run.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}

    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        uint32_t x = state;
        x ^= x >> 16;
        x *= 0x7feb352du;
        x ^= x >> 15;
        return x;
    }
    // Uniform in [0, 1).
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return static_cast<int>(Unit() * n); }

private:
    uint32_t state;
};

}  // namespace picturegen

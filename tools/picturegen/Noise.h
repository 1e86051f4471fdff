#pragma once

#include <cstdint>
#include <vector>

namespace picturegen {

// Smooth value noise that repeats exactly over a whole number of lattice cells, so pictures made
// from it tile without a seam in both directions.
class TileNoise {
public:
    // periodX, periodY: lattice cells across the tile; the tile spans [0, 1) in both directions.
    TileNoise(uint32_t seed, int periodX, int periodY);

    // u, v in tile units (1.0 = one whole tile); result in [0, 1].
    double At(double u, double v) const;
    // Sum of octaves, each with twice the lattice and gain times the weight; result in [0, 1].
    static double Fractal(const std::vector<TileNoise>& octaves, double u, double v, double gain);

private:
    double Lattice(int ix, int iy) const;

    int periodX;
    int periodY;
    std::vector<double> values;
};

// Octaves for Fractal: lattice periodX·2^k by periodY·2^k.
std::vector<TileNoise> MakeOctaves(uint32_t seed, int periodX, int periodY, int count);

}  // namespace picturegen

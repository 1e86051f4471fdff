/*
 * Random values sit on a small grid, and a sample blends the four lattice points around it. At
 * picks the cell and the blend weights, Lattice folds any index back into the grid so that
 * opposite edges meet, and Fractal averages the grids that MakeOctaves builds, finer ones counting
 * for less when gain is below 1.
 */
#include "Noise.h"

#include "Random.h"

#include <cmath>

namespace picturegen {

TileNoise::TileNoise(uint32_t seed, int periodX, int periodY)
    : periodX(periodX), periodY(periodY), values(static_cast<size_t>(periodX) * periodY)
{
    Random random(seed);
    for (double& v : values) {
        v = random.Unit();
    }
}

double TileNoise::Lattice(int ix, int iy) const
{
    // In C++ the remainder keeps the sign of the left side: with a period of 8, -1 stays -1 until
    // the addition below makes it 7.
    ix %= periodX;
    iy %= periodY;
    if (ix < 0) {
        ix += periodX;
    }
    if (iy < 0) {
        iy += periodY;
    }
    return values[static_cast<size_t>(iy) * periodX + ix];
}

double TileNoise::At(double u, double v) const
{
    const double x = u * periodX;
    const double y = v * periodY;
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = x - ix;
    const double fy = y - iy;
    // This fade runs from 0 to 1 with no slope at either end, so cell borders show no crease.
    const double sx = fx * fx * fx * (fx * (fx * 6 - 15) + 10);
    const double sy = fy * fy * fy * (fy * (fy * 6 - 15) + 10);
    const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * sx;
    const double bottom =
        Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

double TileNoise::Fractal(const std::vector<TileNoise>& octaves, double u, double v, double gain)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (const TileNoise& octave : octaves) {
        sum += octave.At(u, v) * weight;
        total += weight;
        weight *= gain;
    }
    // Dividing by the summed weights keeps the result within [0, 1]; octaves must not be empty.
    return sum / total;
}

std::vector<TileNoise> MakeOctaves(uint32_t seed, int periodX, int periodY, int count)
{
    std::vector<TileNoise> octaves;
    for (int k = 0; k < count; ++k) {
        octaves.emplace_back(seed + 7919u * static_cast<uint32_t>(k), periodX << k, periodY << k);
    }
    return octaves;
}

}  // namespace picturegen

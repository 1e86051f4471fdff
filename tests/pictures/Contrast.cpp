/*
 * Turns 0..255 colours into relative luminances and compares two of them as a ratio; also reads
 * single pixels and blends texels over a ground for those measurements.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double Luminance(const Rgb& c)
{
    return 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]);
}

double Contrast(double a, double b)
{
    // Taking max and min makes the order of arguments irrelevant: 1 against 0 gives 1.05 / 0.05 =
    // 21 either way.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb At(const DecodedPicture& p, int x, int y)
{
    const uint8_t* c = Pixel(p, x, y);
    return {double(c[0]), double(c[1]), double(c[2])};
}

Rgb Over(const Rgb& under, const uint8_t* texel, const Rgb& tint, double alpha)
{
    const double a = texel[3] / 255.0 * alpha;
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = texel[i] * tint[i] * a + under[i] * (1 - a);
    return out;
}

#include "audio/VolumeLaw.h"

#include <algorithm>
#include <cstdint>

// Entries 2 to 74 fall by a hundredth of a decade each; the quiet and loud ends are hand-set.
const int VolumeAttenuation[100] = {
    10000, 6623, 5623, 5495, 5370, 5248, 5129, 5012, 4898, 4786, 4677, 4571, 4467, 4365, 4266,
    4169,  4074, 3981, 3890, 3802, 3715, 3631, 3548, 3467, 3388, 3311, 3236, 3162, 3090, 3020,
    2951,  2884, 2818, 2754, 2692, 2630, 2570, 2512, 2455, 2399, 2344, 2291, 2239, 2188, 2138,
    2089,  2042, 1995, 1950, 1905, 1862, 1820, 1778, 1738, 1698, 1660, 1622, 1585, 1549, 1514,
    1479,  1445, 1413, 1380, 1349, 1318, 1288, 1259, 1230, 1202, 1175, 1148, 1122, 1096, 1072,
    1070,  1068, 1066, 1064, 1062, 1060, 1058, 1056, 1054, 1052, 1050, 1048, 1046, 1044, 1042,
    1040,  1038, 1032, 1030, 1028, 1000, 800,  600,  400,  200,
};

int VolumeIndex(int globalPercent, int ownPercent)
{
    // 64-bit product: a caller may pass any int, and the product must not wrap.
    const int64_t index = static_cast<int64_t>(globalPercent) * ownPercent / 100;
    return static_cast<int>(std::clamp<int64_t>(index, 0, 99));
}

int VolumeAttenuationFor(int globalPercent, int ownPercent)
{
    return VolumeAttenuation[VolumeIndex(globalPercent, ownPercent)];
}

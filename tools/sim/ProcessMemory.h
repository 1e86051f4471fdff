#pragma once

#include <cstdint>

namespace sim {

// This process's memory as the kernel counts it, in kilobytes (0 where it cannot be read): what
// is resident now, and the most that has been resident at once.
int64_t ResidentKilobytes();
int64_t PeakResidentKilobytes();

}  // namespace sim

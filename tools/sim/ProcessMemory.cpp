/*
 * Looks up single values in the kernel's status text for this process, rereading it on each call.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <string>

namespace sim {

namespace {

// A "Name:   1234 kB" line of /proc/self/status.
int64_t StatusKilobytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            // stoll skips the blanks before the number and stops at the unit after it.
            return std::stoll(line.substr(name.size() + 1));
        }
    }
    return 0;
}

}  // namespace

int64_t ResidentKilobytes()
{
    return StatusKilobytes("VmRSS");
}

int64_t PeakResidentKilobytes()
{
    return StatusKilobytes("VmHWM");
}

}  // namespace sim

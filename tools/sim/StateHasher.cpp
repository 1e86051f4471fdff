/*
 * Writes the hash as hex text, zero-padded so its length never varies.
 */
#include "StateHasher.h"

#include <cstdio>

namespace sim {

std::string StateHasher::Hex() const
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state));
    return text;
}

}  // namespace sim

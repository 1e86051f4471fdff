/*
 * Hashes a name's bytes, taken as unsigned values, into a repeatable 32-bit seed.
 */
#include "soundgen/Noise.h"

namespace soundgen {

std::uint32_t SeedFromName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace soundgen

/*
 * Folds a block of bytes into a running hash; passing the last result back in chains blocks.
 */
#include "engine/nav/nav_hash.h"

namespace eng::nav_internal {

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace eng::nav_internal

#pragma once
// 64-bit FNV-1a, for the cache's build hash and payload checksum: stable across runs and
// machines of the same byte order, which is all a local cache needs.
#include <cstddef>
#include <cstdint>

namespace eng::nav_internal {

inline constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = kFnvOffset);

}  // namespace eng::nav_internal

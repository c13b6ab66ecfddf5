/*
 * Numbers the ad providers explicitly, so reordering them changes no value.
 */
#pragma once
#include <cstdint>

namespace quarlo {

enum class EAdProvider : std::int32_t {
  Default = 0,
  MaxDefault = 1,
  MaxBidfloor = 2,
  Admob = 3,
  MaxBidfloorSuper = 4,
};

}  // namespace quarlo

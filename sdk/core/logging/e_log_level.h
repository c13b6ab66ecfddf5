#pragma once
// How much the package's logger writes: a line is written when its level is at most the
// configured one.
#include <cstdint>

namespace quarlo {

enum class ELogLevel : std::int32_t { Error = 0, Warning = 1, Info = 2, Silly = 3 };

}  // namespace quarlo

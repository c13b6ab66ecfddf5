#pragma once
// How bad a failed console check is; it only colours the check's row.
#include <cstdint>

namespace quarlo {

enum class EValidatorLevel : std::int32_t { None = 0, Warning = 1, Error = 2 };

}  // namespace quarlo

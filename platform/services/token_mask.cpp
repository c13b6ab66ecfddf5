/*
 * Masks a copy in place, so the length is kept: "abcdefgh" becomes "****efgh".
 */
#include "platform/services/token_mask.h"

namespace platform {

std::string MaskToken(std::string_view token) {
  constexpr std::size_t kShown = 4;
  std::string masked(token);
  // The size test keeps the unsigned subtraction from wrapping around.
  const std::size_t hidden = masked.size() > kShown ? masked.size() - kShown : 0;
  for (std::size_t i = 0; i < hidden; ++i) masked[i] = '*';
  return masked;
}

}  // namespace platform

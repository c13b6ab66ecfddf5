#pragma once
// Tokens (the attribution app and event tokens, the push token) never reach a log or a journal
// in clear: they are shown with every character but the last four as an asterisk.
#include <string>
#include <string_view>

namespace platform {

std::string MaskToken(std::string_view token);

}  // namespace platform

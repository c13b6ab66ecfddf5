#pragma once
// Item names on the wheels and their buttons: a name longer than a line is broken at its spaces
// so that it stays inside its slot; a single word longer than a line is kept whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

std::string WrapWords(std::string_view text, std::size_t lineChars);

}  // namespace game

#pragma once
// The testers' hidden console: one input field whose text must hold the access code and a
// command. The code is removed (its first occurrence), then the first command word the rest
// contains decides; an argument is the rest of the text from a fixed position on:
//
//   givecash N            cash (the number from position 9)
//   giveenergycell N      energy cells (from 15; 0 or less is refused)
//   infiniteenergy on     no energy cost until switched off or the game restarts
//   infiniteenergy off
//   giveskill NAME        unlocks every skill named exactly so (from 10)
//
// Only developer runs answer. The access code is a field of this object, set with the scene; a
// console without one answers nothing. The done notice shows only when the command did something.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/input_field.h"

namespace game {

class ConsoleTerminal : public eng::Component {
  SF_TYPE(ConsoleTerminal)

  eng::Ref<eng::InputField> input;
  eng::Ref<eng::GameObject> activatedNoti;  // the done notice
  std::string password;                     // the access code

  template <class V>
  void Fields(V& v) {
    v("input", input);
    v("activatedNoti", activatedNoti);
    v("password", password);
  }

  // Runs the command in the input field's text.
  void ProcessCommand();
  // Shows the done notice; it stays until the scene hides it.
  void Done();

  // A decimal whole number with spaces around it allowed and an optional sign; nothing when the
  // text is anything else or the number does not fit an int.
  static std::optional<int> ParseWholeNumber(std::string_view text);

 private:
  void Run(std::string_view command);
  // The text from position on, or nothing when the command is shorter than that.
  static std::optional<std::string_view> ArgumentAt(std::string_view command, std::size_t position);
};

}  // namespace game

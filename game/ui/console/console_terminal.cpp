/*
 * Turns the text of an input field into changes to the user data. ProcessCommand checks the run,
 * the field and the access code, cuts the code out and hands the rest to Run. Run picks a branch
 * by searching for the command words in a fixed order, takes the argument with ArgumentAt, and
 * reads numbers with ParseWholeNumber. Branches that change something finish through Done, while
 * refused input returns without the notice.
 */
#include "game/ui/console/console_terminal.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

namespace {

constexpr std::string_view kGiveCash = "givecash";
constexpr std::string_view kGiveCells = "giveenergycell";
constexpr std::string_view kEnergyOn = "infiniteenergy on";
constexpr std::string_view kEnergyOff = "infiniteenergy off";
constexpr std::string_view kGiveSkill = "giveskill";

// Where each argument starts: the command word and one space.
constexpr std::size_t kCashAt = 9;
constexpr std::size_t kCellsAt = 15;
constexpr std::size_t kSkillAt = 10;

// The word may stand anywhere in the text, and the comparison is case-sensitive.
bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// Trims both ends, drops one leading plus, then requires from_chars to use up all that is left. So
// " +50 " gives 50, while "+-5" keeps its plus and is refused.
std::optional<int> ConsoleTerminal::ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a minus sign but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The error covers text without a number and values outside int; stop short of the end catches
  // trailing characters, as in "12a".
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<std::string_view> ConsoleTerminal::ArgumentAt(std::string_view command,
                                                            std::size_t position) {
  // A command exactly as long as position yields an empty argument rather than nothing: "givecash
  // " has 9 characters, passes here and is refused later by the number parser.
  if (command.size() < position) return std::nullopt;
  return command.substr(position);
}

void ConsoleTerminal::ProcessCommand() {
  if (!DeveloperRun::On(world())) return;
  const eng::InputField* field = input.Get();
  // An empty access code has to be refused before the search, because find reports an empty string
  // at position 0 of any text.
  if (!field || password.empty()) return;
  std::string text = field->text();
  const std::size_t at = text.find(password);
  if (at == std::string::npos) return;
  // Only the code itself goes; spaces around it stay. Argument positions count from the start of
  // what remains, so a space left in front pushes the argument one place on. The number commands
  // trim that space away, but giveskill compares it as part of the name.
  text.erase(at, password.size());
  Run(text);
}

void ConsoleTerminal::Run(std::string_view command) {
  UserData* user = SceneUserData(world());
  if (!user) return;
  if (Contains(command, kGiveCash)) {
    const auto argument = ArgumentAt(command, kCashAt);
    if (!argument) return;
    eng::Log::Info(*argument);
    const std::optional<int> amount = ParseWholeNumber(*argument);
    // AddCash can refuse the amount as well, and then neither the notice nor the success line
    // appears.
    if (!amount || !user->AddCash(*amount)) return;
    Done();
    eng::Log::Info("Add money success");
  } else if (Contains(command, kGiveCells)) {
    const auto argument = ArgumentAt(command, kCellsAt);
    if (!argument) return;
    eng::Log::Info(*argument);
    const std::optional<int> cells = ParseWholeNumber(*argument);
    if (!cells) return;
    if (*cells <= 0) {
      eng::Log::Warning("giveenergycell: " + std::to_string(*cells) +
                        " cells refused; give 1 or more");
      return;
    }
    user->AddEnergy(*cells);
    Done();
    eng::Log::Info("Add cells success");
  } else if (Contains(command, kEnergyOn)) {
    user->noEnergyCost = true;
    eng::Log::Info("Enable infinite energy");
    Done();
  } else if (Contains(command, kEnergyOff)) {
    user->noEnergyCost = false;
    eng::Log::Info("Disable infinite energy");
    Done();
  } else if (Contains(command, kGiveSkill)) {
    const auto argument = ArgumentAt(command, kSkillAt);
    if (!argument) return;
    eng::Log::Info(*argument);
    // By index: an unlock's listeners may reach the save data's lists.
    for (std::size_t i = 0; i < user->allSkills.size(); ++i) {
      Skill* skill = user->allSkills[i];
      // The loop does not stop at the first match, so skills sharing a name are all tried. The
      // name must match in full, including case and trailing spaces, and Done runs only when
      // UnlockSkill returns true.
      if (skill && skill->skillName == *argument && user->UnlockSkill(*skill, true)) Done();
    }
  }
}

void ConsoleTerminal::Done() {
  if (eng::GameObject* notice = activatedNoti.Get()) notice->SetActive(true);
}

}  // namespace game

SF_REGISTER(game::ConsoleTerminal, "Game.ConsoleTerminal", SF_BASES(eng::Component));
SF_OPERATIONS(game::ConsoleTerminal, eng::Component,
              eng::op("ProcessCommand", &game::ConsoleTerminal::ProcessCommand),
              eng::op("Done", &game::ConsoleTerminal::Done))

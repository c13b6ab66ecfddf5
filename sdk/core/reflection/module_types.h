#pragma once
// The value types of the package and the game that the engine's type registry cannot hold (it
// holds engine objects only), listed with the code module that declares them. Event records are
// the ones in use: the event-bus set-up lists the records of the game's own modules from here.
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

struct EventTypeInfo;

// The module names. The core package is one module; the game's own code is the others.
inline constexpr std::string_view kCoreModule = "Quarlo.Core";
inline constexpr std::string_view kGameModule = "Skitterfall.Game";
inline constexpr std::string_view kGameEditorModule = "Skitterfall.Game.Editor";
inline constexpr std::string_view kFirstPassEditorModule = "Skitterfall.FirstPass.Editor";
inline constexpr std::string_view kFirstPassModule = "Skitterfall.FirstPass";

struct ModuleType {
  std::string fullName;
  std::string shortName;
  std::string module;
  std::vector<std::string> interfaces;  // full names, their base interfaces included
  bool isAbstract = false;
  bool isInterface = false;
  const EventTypeInfo* event = nullptr;  // set for event records

  // This type itself or one of its interfaces has that full name.
  bool IsAssignableTo(std::string_view fullName) const;
};

class ModuleTypes {
 public:
  // Keeps the pointer: types register from static storage. A taken full name is a programming
  // fault, logged as an error; the first type is kept.
  static void Add(const ModuleType& type);
  // By module name, then full name, so listings run in the same order every time.
  static const std::vector<const ModuleType*>& All();
  // The distinct module names that declare types, sorted.
  static std::vector<std::string_view> Modules();
};

}  // namespace quarlo

#pragma once
// The preference store as game code reaches it: Prefs::GetInt("Cash", 0), Prefs::Save(). Calls go
// to the store installed in the current world; before one is installed (tests, tools) they go to
// a store in memory of that world's own. Once a store has been installed, it is saved when the
// application pauses and when it quits (the world's Application::pauseChanged and quitting).
// Every call needs a current world (std::logic_error without one), except uninstalling.
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace eng {

class PrefStore;
class World;

class Prefs {
 public:
  // The store's full name, as messages about its contents name it.
  static constexpr std::string_view kFullName = "Eng.Prefs";

  // Installs a store the caller owns into the current world; nullptr goes back to the world's
  // in-memory one. A store that is destroyed while installed uninstalls itself; a store installed
  // in another world moves here.
  static void Install(PrefStore* store);
  static PrefStore& Store();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  // Raised after every Save in world, whatever its result: journals that must keep up with the
  // save flush here. It lives as long as world's store slot, which is older than any service
  // that takes it while it is being made.
  static Event<>& Saved(World& world);

  // What the application's pause and quit notices do: going into pause saves (a paused game may
  // be closed without another word); coming out of it does not.
  static void OnAppPause(bool paused);
  static void OnAppQuit();

 private:
  friend class PrefStore;
  static void Forget(const PrefStore* store);
};

}  // namespace eng

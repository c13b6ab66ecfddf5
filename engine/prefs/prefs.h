#pragma once
// The preference store as game code reaches it: Prefs::GetInt(world(), "Cash", 0),
// Prefs::Save(world()). Calls go to the store installed in the world they name; before one is
// installed (tests, tools) they go to a store in memory of that world's own. Once a store has been
// installed, it is saved when the application pauses and when it quits (the world's
// Application::pauseChanged and quitting).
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

  // Installs a store the caller owns into world; nullptr goes back to the world's in-memory one.
  // A store that is destroyed while installed uninstalls itself; a store installed in another
  // world moves here.
  static void Install(World& world, PrefStore* store);
  static PrefStore& Store(World& world);

  // Reads return the default when the key is missing or holds another kind of value.
  static int GetInt(const World& world, std::string_view key, int defaultValue = 0);
  static float GetFloat(const World& world, std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(const World& world, std::string_view key,
                               std::string_view defaultValue = "");
  static bool HasKey(const World& world, std::string_view key);
  static void SetInt(World& world, std::string_view key, int value);
  static void SetFloat(World& world, std::string_view key, float value);
  static void SetString(World& world, std::string_view key, std::string_view value);
  static void DeleteKey(World& world, std::string_view key);
  static void DeleteAll(World& world);
  static bool Save(World& world);
  // Raised after every Save in world, whatever its result: journals that must keep up with the
  // save flush here. It lives as long as world's store slot, which is older than any service
  // that takes it while it is being made.
  static Event<>& Saved(World& world);

  // What the application's pause and quit notices do: going into pause saves (a paused game may
  // be closed without another word); coming out of it does not.
  static void OnAppPause(World& world, bool paused);
  static void OnAppQuit(World& world);

 private:
  friend class PrefStore;
  static void Forget(const PrefStore* store);
};

}  // namespace eng

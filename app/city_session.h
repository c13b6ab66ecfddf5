#pragma once
// The game as the program sets it up, without the program's loop: the save, the data, the city
// and the loading scene, stepped frame by frame at a fixed delta until the hero stands in the
// city. Benchmarks and tests of the running game start from here. One session at a time: it
// installs the save and the data as the process's own.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/math/vec3.h"

namespace eng {
class PrefStore;
}

namespace game {
class PlayerManager;
}

namespace app {

class CitySession {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // saveDir must exist; firstTime false starts as a returning player (near the next mission).
  CitySession(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir,
              bool firstTime);
  ~CitySession();
  CitySession(const CitySession&) = delete;
  CitySession& operator=(const CitySession&) = delete;

  // Steps until the hero exists, at most maxSeconds of game time; the hero or null.
  game::PlayerManager* StepUntilHero(float maxSeconds);
  void Step() { world_.Step(kFrame); }

  eng::World& world() { return world_; }

 private:
  std::unique_ptr<eng::PrefStore> store_;
  eng::World world_;
};

}  // namespace app

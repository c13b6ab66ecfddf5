#pragma once
// The hero's part of the run report: where he went (his position and state every kInterval
// seconds of game time, up to kMaxSamples) and how he ended (state, position, health). A run
// without a hero reports none.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {
class World;
}

namespace game {
class PlayerManager;
}

namespace app {

class HeroTrack {
 public:
  static constexpr float kInterval = 0.5f;
  static constexpr std::size_t kMaxSamples = 1200;  // ten minutes of game time

  HeroTrack() { samples_.reserve(kMaxSamples); }

  // After each frame.
  void Sample(const eng::World& world);
  // False, leaving out alone, when the run never had a hero.
  bool Describe(const eng::World& world, nlohmann::json& out) const;

  struct Point {
    float time;
    eng::Vec3 position;
    int state;  // into stateNames(); -1 with no current state
  };
  const std::vector<Point>& samples() const { return samples_; }
  const std::vector<std::string>& stateNames() const { return stateNames_; }

  // The hero of the world's game scene, or null.
  static game::PlayerManager* LiveHero(const eng::World& world);

 private:
  // The state's place among the names met so far; a run meets a few dozen, so each name is
  // copied once rather than once a sample.
  int StateIndex(const game::PlayerManager& hero);

  std::vector<Point> samples_;
  std::vector<std::string> stateNames_;
  float nextTime_ = 0;
  bool seen_ = false;
};

}  // namespace app

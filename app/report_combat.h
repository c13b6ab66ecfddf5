#pragma once
// The fight's part of the run report: how the enemies ended (alive or dead), the longest combo
// and the focus meter (its peak and where it ended), and the hits the hero dealt (combo steps
// counted) and took (frames his health fell), and the time scale the fight left behind. It reads the hero each frame; the enemies are
// noted as they appear, so that one removed at the end of its death still counts as dead. A run
// without a hero reports none.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class CombatTrack {
 public:
  // After each frame.
  void Sample();
  // False, leaving out alone, when the run never had a hero.
  bool Describe(nlohmann::json& out) const;

  int highestCombo() const { return highestCombo_; }
  float peakFocus() const { return peakFocus_; }
  int hitsDealt() const { return hitsDealt_; }
  int hitsTaken() const { return hitsTaken_; }

 private:
  void NoteEnemies(const eng::World& world);

  std::vector<eng::GameObject*> tagged_;
  std::vector<eng::ObjectHandle> enemies_;  // every enemy seen, in the order first seen
  bool seen_ = false;
  int lastCombo_ = 0;
  int lastHealth_ = 0;
  int highestCombo_ = 0;
  float peakFocus_ = 0;
  float lastFocus_ = 0;
  int hitsDealt_ = 0;
  int hitsTaken_ = 0;
};

}  // namespace app

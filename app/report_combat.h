#pragma once
// The fight's part of the run report: how the enemies ended (alive or dead; a beaten group takes
// its dead away, so its fights are counted apart: begun, won, enemies sent in and beaten), the
// longest combo and the focus meter (its peak and where it ended), and the hits the hero dealt
// (combo steps counted) and took (frames his health fell), and the time scale the fight left
// behind. It reads the hero each frame; the enemies are counted once, when the report is written. A
// run without a hero reports none.
#include <nlohmann/json_fwd.hpp>

namespace eng {
class World;
}

namespace app {

class CombatTrack {
 public:
  // After each frame.
  void Sample(const eng::World& world);
  // False, leaving out alone, when the run never had a hero. The time scale is world's.
  bool Describe(const eng::World& world, nlohmann::json& out) const;

  int highestCombo() const { return highestCombo_; }
  float peakFocus() const { return peakFocus_; }
  int hitsDealt() const { return hitsDealt_; }
  int hitsTaken() const { return hitsTaken_; }

 private:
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

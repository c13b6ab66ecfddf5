#pragma once
// The small records the mission types share: the slot kind of a mission, its three star
// conditions, one wave of a phased fight and one line of a dialogue.
#include <string>
#include <vector>

#include "game/enemies/enemy_preset.h"

namespace game {

enum class MissionCategory { Main = 0, Emergency = 1, Challenge = 2 };

// "Main", "Emergency" or "Challenge": the mission type in the analytics reports.
const char* CategoryName(MissionCategory category);

struct MissionCondition {
  std::string condition_1;
  int value_1 = 0;  // seconds
  std::string condition_2;
  int value_2 = 0;
  std::string condition_3;
  int value_3 = 0;
  int exp_1 = 0;  // EXP bonus of each star
  int exp_2 = 0;
  int exp_3 = 0;

  template <class V>
  void Fields(V& v) {
    v("condition_1", condition_1);
    v("value_1", value_1);
    v("condition_2", condition_2);
    v("value_2", value_2);
    v("condition_3", condition_3);
    v("value_3", value_3);
    v("exp_1", exp_1);
    v("exp_2", exp_2);
    v("exp_3", exp_3);
  }

  // The time-star rule: none for a failure; otherwise one star for each value the elapsed
  // seconds are strictly below.
  int TimeStars(float elapsedSeconds, bool failed) const;
};

struct EnemiesPhase {
  std::vector<EnemyPreset> phaseData;

  template <class V>
  void Fields(V& v) {
    v("phaseData", phaseData);
  }
};

struct Conversation {
  std::string avatar;  // a sprite name
  std::string speakerName;
  std::string dialog;

  template <class V>
  void Fields(V& v) {
    v("avatar", avatar);
    v("speakerName", speakerName);
    v("dialog", dialog);
  }
};

}  // namespace game

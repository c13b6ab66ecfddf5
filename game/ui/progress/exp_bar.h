#pragma once
// The EXP bar: every gain plays as a fill of the bar, one after another, with a level-up effect
// for each level passed. On the HUD it shows while gains play and fades out when idle; in menus
// (alwaysShow) it stays and animates in real time, since menus run with the game paused. At the
// top level, where the level table has no further entry, the bar is full and says so.
#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class UserData;

class ExpBar : public eng::Component {
  SF_TYPE(ExpBar)

  static constexpr float kIdleSeconds = 1.5f;
  static constexpr float kShowSeconds = 0.2f;
  static constexpr float kLabelFadeSeconds = 1;
  static constexpr float kFullFillSeconds = 2;  // a whole bar
  static constexpr int kDevGainMin = 500;
  static constexpr int kDevGainMax = 999;
  static constexpr const char* kTopLevelLabel = "MAX";

  eng::Ref<eng::Text> currentLevelText;
  eng::Ref<eng::Text> nextLevelText;
  eng::Ref<eng::Image> progress;
  eng::Ref<eng::Text> addExpText;
  eng::Ref<UserData> userData;
  bool alwaysShow = false;
  bool ignoreTimescale = false;
  eng::Ref<eng::GameObject> linkedLevelUp;

  template <class V>
  void Fields(V& v) {
    v("currentLevelText", currentLevelText);
    v("nextLevelText", nextLevelText);
    v("progress", progress);
    v("addExpText", addExpText);
    v("userData", userData);
    v("alwaysShow", alwaysShow);
    v("ignoreTimescale", ignoreTimescale);
    v("linkedLevelUp", linkedLevelUp);
  }

  struct Gain {
    int newExp = 0;
    int newLevel = 0;
    int amount = 0;
  };

  int currentExp = 0;
  int currentLevel = 1;
  std::deque<Gain> expQueue;
  bool running = false;
  float hideTimer = kIdleSeconds;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void OnExpChange(int newExp, int newLevel, int amount);
  void FillExp(int newExp, int newLevel);

  // The share of a level's EXP that exp is, by the save data's level table: 1 at the top level
  // (or with no table), where no entry follows.
  float Fraction(int exp, int level) const;
  bool AtTopLevel(int level) const;

 private:
  UserData* User() const;
  void ShowLevel(int exp, int level);
  void StartGain(const Gain& gain);
  void RestartLevelUp();
  void SetAlpha(float alpha);
  void DeveloperKey();

  eng::EventToken expToken_ = 0;
};

}  // namespace game

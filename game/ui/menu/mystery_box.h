#pragma once
// A mystery chest in the city. Standing in it offers the shell's open button; opening costs a
// rewarded video, after which the chest opens and, 1.5 s later, the reward window shows a draw.
// Each chest opens once a calendar day: its day key is written when the reward is claimed, so a
// quit before the claim leaves the chest there to be opened again rather than gone for the day.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/ui/menu/trigger_motion.h"

namespace game {

class MysteryBox : public eng::Component {
  SF_TYPE(MysteryBox)

  static constexpr const char* kPlacement = "RW_MYSTERY_BOX";
  static constexpr float kWindowDelay = 1.5f;  // game seconds

  int chestID = 0;
  eng::Ref<TriggerMotion> animator;

  template <class V>
  void Fields(V& v) {
    v("chestID", chestID);
    v("animator", animator);
  }

  void OpenBox();
  // chestID + "_" + today's date: 1 once the chest's reward was claimed today.
  std::string DayKey() const;
  bool opening() const { return opening_; }

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void OnDestroy() override;

 private:
  void StopOffering();
  eng::Routine ShowWindowLater();

  eng::EventToken openToken_ = 0;
  bool opening_ = false;
};

}  // namespace game

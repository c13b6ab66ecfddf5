#pragma once
// The step tutorials that begin on the level reward track: the hero menu, the track, the claim of
// one row's free reward, and (for gadgets and skills) on to that list, turned to the item of the
// lesson. A tutorial whose row is already claimed has nothing left to teach: it stores its key
// as it wakes and goes.
//
// The third step is the row's claim button, known only once the track has built its rows: the
// tutorial fills it in when the track shows the row (with its claim button shown, for the gadget
// and skill rows) and opens the step again, which lifts the button once the tutorial has got
// there. While that step shows the track is held where the row's claim button is in view. At the
// sixth step, while its button is hidden (the list's front card is another item), the list turns
// to the item of the lesson.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/ui/progress/progress_level_config.h"
#include "engine/ui/circular_list.h"
#include "game/ui/tutorials/tutorial.h"

namespace game {


class GadgetTutorial : public Tutorial {
  SF_TYPE(GadgetTutorial)

  static constexpr int kRow = 2;

  eng::Ref<eng::Transform> progressLevelBox;
  eng::Ref<eng::CircularList> gadgetList;
  bool progressLevelAdded = false;
  Gadget* detectedGadget = nullptr;
  ProgressLevelConfig* thirdLevelConfig = nullptr;
  bool rooled = false;

  template <class V>
  void Fields(V& v) {
    Tutorial::Fields(v);
    v("progressLevelBox", progressLevelBox);
    v("gadgetList", gadgetList);
    v("progressLevelAdded", progressLevelAdded);
    v("detectedGadget", detectedGadget);
    v("thirdLevelConfig", thirdLevelConfig);
    v("rooled", rooled);
  }

  std::string FieldProblem() const;

 protected:
  void OnAwake() override;
  void OnUpdate() override;
};

class SkillTutorial : public Tutorial {
  SF_TYPE(SkillTutorial)

  static constexpr int kRow = 5;

  eng::Ref<eng::Transform> progressLevelBox;
  eng::Ref<eng::CircularList> skillList;
  bool progressLevelAdded = false;
  Skill* detectedSkill = nullptr;
  bool rooled = false;
  ProgressLevelConfig* sixthLevelConfig = nullptr;

  template <class V>
  void Fields(V& v) {
    Tutorial::Fields(v);
    v("progressLevelBox", progressLevelBox);
    v("skillList", skillList);
    v("progressLevelAdded", progressLevelAdded);
    v("detectedSkill", detectedSkill);
    v("rooled", rooled);
    v("sixthLevelConfig", sixthLevelConfig);
  }

  std::string FieldProblem() const;

 protected:
  void OnAwake() override;
  void OnUpdate() override;
};

// The track's first row only. Its frame does nothing else: not even the base's keeping of the
// lifted canvas's sorting.
class ProgressTutorial : public Tutorial {
  SF_TYPE(ProgressTutorial)

  eng::Ref<eng::Transform> progressLevelBox;
  ProgressLevelConfig* firstLevelConfig = nullptr;
  bool progressLevelAdded = false;

  template <class V>
  void Fields(V& v) {
    Tutorial::Fields(v);
    v("progressLevelBox", progressLevelBox);
    v("firstLevelConfig", firstLevelConfig);
    v("progressLevelAdded", progressLevelAdded);
  }

  std::string FieldProblem() const;

 protected:
  void OnAwake() override;
  void FrameStep() override;
};

}  // namespace game

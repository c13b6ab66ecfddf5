#pragma once
// Connect the needles: boxCount needles spin under boxHolder; each must be stopped at the top.
// When every needle is in, the attempt succeeds. A needle stopped off the top costs time rather
// than the bomb: half a second later every needle goes, and half a second after that a fresh set
// spins. A second miss during that second changes nothing.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/ui/bomb/defuse_connect_box.h"
#include "game/ui/bomb/defuse_panel.h"

namespace game {

class DefusePanelConnect : public DefusePanel {
  SF_TYPE(DefusePanelConnect)

  static constexpr float kRestartStep = 0.5f;  // real seconds, twice

  int boxCount = 3;
  eng::Ref<eng::Transform> boxHolder;
  eng::TemplateRef boxPrefab;  // a DefuseConnectBox
  int boxComplete = 0;

  template <class V>
  void Fields(V& v) {
    DefusePanel::Fields(v);
    v("boxCount", boxCount, eng::FieldFlag::NonNegative);
    v("boxHolder", boxHolder);
    v("boxPrefab", boxPrefab);
  }
  std::string FieldProblem() const;

  void OnDisable() override;

  void OnBoxSuccess();
  void OnBoxFailure();
  // The keyboard's stop: the first needle, in order, that still spins.
  void StopNextNeedle();

  bool restarting() const { return restarting_; }
  // The needles now under boxHolder, in order.
  std::vector<DefuseConnectBox*> Boxes() const;

 protected:
  void SetUp() override;

 private:
  eng::Routine FailureRoutine();
  void DestroyBoxes();
  bool restarting_ = false;
};

}  // namespace game

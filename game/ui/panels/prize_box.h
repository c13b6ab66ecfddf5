#pragma once
// One box of the prize panel: its free face (a closed box with the free-claim button), its video
// face (the video-claim button) and its claimed face (the opened prize with the cash it held).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class PrizeBox : public eng::Component {
  SF_TYPE(PrizeBox)

  eng::Ref<eng::GameObject> claimFree;
  eng::Ref<eng::GameObject> claimAD;
  eng::Ref<eng::GameObject> done;
  eng::Ref<eng::GameObject> box;
  eng::Ref<eng::GameObject> prize;
  eng::Ref<eng::Text> cashText;
  bool claimed = false;

  template <class V>
  void Fields(V& v) {
    v("claimFree", claimFree);
    v("claimAD", claimAD);
    v("done", done);
    v("box", box);
    v("prize", prize);
    v("cashText", cashText);
  }

  void OnEnable() override;

  void ChangeToFree();
  // A claimed box keeps its claimed face.
  void ChangeToAD();
  void ClaimFree(int cashAmount);
};

}  // namespace game

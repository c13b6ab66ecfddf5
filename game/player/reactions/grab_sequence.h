#pragma once
// What the two boss holds do around their own hand-over: input off, the hold clip from its start
// and the carry into the hold; at the clip's end (at once when there is no clip) the state's own
// hand-over. Leaving the state clears the end call, stops the carry and gives input back.
#include <functional>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "game/player/reactions/grab_hold.h"

namespace game::reaction {

struct HoldTiming {
  float reach = 0;
  float faceSeconds = 0;
  float moveSeconds = 0;
};

class GrabSequence {
 public:
  // The hand-over runs inside the clip's end, so it starts with ClearCallback.
  void Begin(GrabVictimState& victim, const eng::ClipTransition& clip, const HoldTiming& timing,
             std::function<void()> handOver);
  void ClearCallback() { played_.ClearEndCallback(); }
  void End(const eng::World& world);

 private:
  eng::AnimState played_;
  GrabHold hold_;
};

}  // namespace game::reaction

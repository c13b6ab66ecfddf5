#pragma once
// The mega blast skill: a cinematic area blast in slow motion. Its clip drives it: SetTimeScale
// events set the expected time scale, PlayVFX starts the blast effect and HitCheck strikes the
// volumes. Leaving the state always brings the time scale back to 1, whatever the clip last set.
#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/evade/skill_state_base.h"

namespace game {

class ZavozMegaBlast : public SkillStateBase {
  SF_TYPE(ZavozMegaBlast)

  static constexpr float kEntryTimeScale = 0.5f;

  eng::ClipTransition blastAnimation;
  eng::Ref<eng::GameObject> cinemaCam;
  eng::Ref<eng::GameObject> vfx;

  template <class V>
  void Fields(V& v) {
    SkillStateBase::Fields(v);
    v("blastAnimation", blastAnimation);
    v("cinemaCam", cinemaCam);
    v("vfx", vfx);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;

  // Clip events.
  void SetTimeScale(float timeScale);
  void PlayVFX();
  void HitCheck(int knockBackType) override;

 protected:
  void OnClipEnd() override;
};

}  // namespace game

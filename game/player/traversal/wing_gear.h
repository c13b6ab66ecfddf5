#pragma once
// The glider the hero wears while the glide gadget is equipped: its own animation player, wind
// trails shown while open and an open-wing blend that follows the hero's vertical speed. The
// glide opens it and closes it; choosing another gadget closes and hides it.
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/clip_transition.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/physics/rigidbody.h"

namespace game {

class WingGear : public eng::Component {
  SF_TYPE(WingGear)

  std::vector<eng::Ref<eng::GameObject>> windTrails;
  eng::Ref<eng::AnimationPlayer> animPlayer;
  eng::ClipTransition open;
  eng::ClipTransition close;
  eng::ClipTransition idle;
  eng::LinearMixerTransition glide;

  eng::LinearMixerState glideState;
  bool isOpened = false;
  eng::Ref<eng::Rigidbody> rb;

  template <class V>
  void Fields(V& v) {
    v("windTrails", windTrails);
    v("animPlayer", animPlayer);
    v("open", open);
    v("close", close);
    v("idle", idle);
    v("glide", glide);
  }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OpenWing();
  // With disable, the glider object is also switched off once folded.
  void CloseWing(bool disable);

 private:
  void ShowTrails(bool on);
  void PlayGlide();
  void Folded(bool disable);
};

}  // namespace game

/*
 * Plays the wing's fold and unfold clips and keeps the trails in step with them. isOpened turns
 * true as soon as opening begins and false as soon as closing begins, while the glide blend and
 * the final hiding wait for the clip to end, or happen at once without one. Update feeds the blend
 * only while glideState holds a playing glide.
 */
#include "game/player/traversal/wing_gear.h"

#include "engine/core/named_ops.h"

namespace game {

void WingGear::Start() {
  const eng::Transform* parent = transform().parent();
  rb = parent ? parent->gameObject().GetComponentInParent<eng::Rigidbody>(true) : nullptr;
  // A wing opened before its first Start keeps its opening clip and trails.
  if (isOpened) return;
  if (eng::AnimationPlayer* player = animPlayer.Get(); player && idle.HasClip()) {
    player->Play(idle);
  }
  ShowTrails(false);
}

void WingGear::Update() {
  if (!glideState) return;
  if (const eng::Rigidbody* body = rb.Get()) glideState.SetParameter(body->velocity().y);
}

// Switching the object off counts as closed, so a later CloseWing does not try to play the folding
// clip.
void WingGear::OnDisable() { isOpened = false; }

void WingGear::ShowTrails(bool on) {
  for (const eng::Ref<eng::GameObject>& trail : windTrails) {
    if (eng::GameObject* o = trail.Get()) o->SetActive(on);
  }
}

void WingGear::PlayGlide() {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (player && !glide.children.empty()) glideState = player->Play(glide);
}

void WingGear::OpenWing() {
  eng::AnimationPlayer* player = animPlayer.Get();
  eng::AnimState unfolding = player && open.HasClip() ? player->Play(open) : eng::AnimState{};
  if (unfolding) {
    // A later play (a close) drops this callback, so a wing folded mid-opening stays folded.
    unfolding.SetEndCallback([this] {
      isOpened = true;
      PlayGlide();
    });
  } else {
    PlayGlide();
  }
  isOpened = true;
  ShowTrails(true);
}

void WingGear::CloseWing(bool disable) {
  if (!isOpened) {
    if (disable) gameObject().SetActive(false);
    return;
  }
  isOpened = false;
  // Dropping the state stops Update from steering a blend that is being replaced.
  glideState = {};
  eng::AnimationPlayer* player = animPlayer.Get();
  eng::AnimState folding = player && close.HasClip() ? player->Play(close) : eng::AnimState{};
  if (folding) {
    // Switching off waits for the clip's end, or the folding would not be seen.
    folding.SetEndCallback([this, disable] { Folded(disable); });
  } else {
    Folded(disable);
  }
}

void WingGear::Folded(bool disable) {
  ShowTrails(false);
  if (disable) gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::WingGear, "Game.WingGear", SF_BASES(eng::Component));
// The glide reaches the wing by name: the air moves do not link this family.
SF_OPERATIONS(game::WingGear, eng::Component, eng::op("OpenWing", &game::WingGear::OpenWing),
              eng::op("CloseWing", &game::WingGear::CloseWing))

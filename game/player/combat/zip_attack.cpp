#include "game/player/combat/zip_attack.h"

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/hero_root.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/web/zipping_rope.h"

namespace game {

namespace {
constexpr float kWebAhead = 10;
constexpr float kWebDrop = -1;
}  // namespace

void ZipAttack::BeginZipAttack(StateMachineController& stateMachine) {
  canCombo = false;
  const PlayerData* data = stateMachine.playerData.Get();
  const PlayerModel* shown = data ? data->selectedModel.Get() : nullptr;
  zippingRopePrefab = shown ? shown->ultimateWeb : eng::Ref<ZippingRope>{};
  // Enemies about to strike the hero miss: it is already on its way out of their reach.
  // The hero's Damageble is its PlayerManager on the root.
  if (Damageble* hero = stateMachine.GetComponent<Damageble>()) hero->OnDodge();
}

bool ZipAttack::CheckExits(bool attack, bool dodge, bool jump) {
  if (canCombo && attack) {
    AdvanceCombo(increaseAttackIndex);
  } else if (dodge) {
    DodgeOut();
  } else if (allowJumpCancel && jump) {
    fsm->ChangeState(statesRef ? statesRef->jump.Get() : nullptr);
  } else {
    return false;
  }
  return true;
}

void ZipAttack::Zip() {
  OnZipStart();
  eng::Vec3 point;
  if (EnemyBase* t = target_.Get()) {
    point = t->transform().position() + eng::Vec3{0, kTugHeight, 0};
    eng::Transform* source = rb ? &rb->transform() : &transform();
    t->Hit(NextHit(source, &t->transform(), 0, KnockBackType::Slight));
  } else if (const eng::Transform* m = model.Get()) {
    point = m->position() + m->forward() * kWebAhead + eng::Vec3{0, kWebDrop, 0};
  }
  ShootWeb(point);
  if (auto* sfx = dynamic_cast<SFXManager*>(fsm ? fsm->GetSFXManager() : nullptr)) {
    sfx->PlaySwingSound();
  }
  Invoke("Zipped", kPullDelay);
  Invoke("DestroyWeb", kWebLife);
}

void ZipAttack::ShootWeb(const eng::Vec3& point) {
  // A second zip in one clip replaces the line rather than leaving the first one behind.
  DestroyWeb();
  ZippingRope* prefab = zippingRopePrefab.Get();
  if (!prefab) return;
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  const PlayerModel* shown = data ? data->selectedModel.Get() : nullptr;
  eng::Transform* hand = shown ? shown->leftHand.Get() : nullptr;
  const eng::Vec3 from = hand ? hand->position() : transform().position();
  const eng::Quat facing = eng::Quat::LookRotation(point - from, eng::Vec3::up);
  ZippingRope* rope = KeptLine(*prefab, from, facing);
  if (!rope) return;
  rope->side = HandSide::Left;
  rope->zipPoint = point;
  rope->webShooterTransform = hand;
  // Switched on once filled in: the line starts from the hand toward the new point.
  rope->gameObject().SetActive(true);
  zipLeft_ = rope;
}

// The line of the last zip when it came from the same template (a skin change brings another),
// else a new one; either way switched off and placed at the hand.
ZippingRope* ZipAttack::KeptLine(ZippingRope& from, const eng::Vec3& at, const eng::Quat& facing) {
  ZippingRope* kept = kept_.Get();
  if (kept && keptFrom_.Get() == &from) {
    kept->transform().SetPositionAndRotation(at, facing);
    return kept;
  }
  if (kept) world().Destroy(kept->gameObject());
  eng::GameObject& line = eng::Templates::Instantiate(from.gameObject(), at, facing);
  line.SetActive(false);
  ZippingRope* rope = line.GetComponent<ZippingRope>();
  if (!rope) {  // the template's line went away with its Awake
    world().Destroy(line);
    return nullptr;
  }
  kept_ = rope;
  keptFrom_ = &from;
  return rope;
}

eng::GameObject* ZipAttack::webLine() const {
  ZippingRope* rope = zipLeft_.Get();
  return rope ? &rope->gameObject() : nullptr;
}

void ZipAttack::Zipped() {
  EnemyBase* t = FindTarget();
  eng::Rigidbody* body = rb.Get();
  if (!t || !body) return;
  const eng::Vec3 p = RootPosition();
  const eng::Vec3 q =
      t->canBeTarget ? t->transform().position() + eng::Vec3{0, kRootAboveFeet, 0} : p;
  const eng::Vec3 end = PullEnd(p, q, *t);
  pull_.Kill();
  const eng::Ref<eng::Rigidbody> bodyRef = body;
  const eng::Ref<ZipAttack> self = this;
  pull_ = eng::Tween::To(
              *body, [bodyRef] { return bodyRef ? bodyRef->position() : eng::Vec3::zero; },
              [bodyRef](const eng::Vec3& v) {
                if (bodyRef) bodyRef->SetPosition(v);
              },
              end, kPullSeconds)
              .OnComplete([self, bodyRef] {  // two handles fit the callback without a heap cell
                ZipAttack* s = self.Get();
                if (!s || !s->fsm || s->fsm->GetCurrentState() != s) return;
                if (bodyRef) bodyRef->SetVelocity(eng::Vec3::zero);
                s->OnPulled();
              });
}

void ZipAttack::DestroyWeb() {
  if (ZippingRope* rope = zipLeft_.Get()) rope->gameObject().SetActive(false);
  zipLeft_ = nullptr;
}

void ZipAttack::OnDestroy() {
  if (ZippingRope* kept = kept_.Get()) world().Destroy(kept->gameObject());
  kept_ = nullptr;
}

void ZipAttack::ExitState() {
  // The pull and the line belong to this stay: a dodge, knock-down or death that ended it must
  // not be dragged back to the enemy.
  Attack::ExitState();
  pull_.Kill();
  DestroyWeb();
}

}  // namespace game

SF_REGISTER(game::ZipAttack, "Game.ZipAttack", SF_BASES(game::Attack));
SF_OPERATIONS(game::ZipAttack, game::Attack, eng::op("Zipped", &game::ZipAttack::Zipped),
              eng::op("DestroyWeb", &game::ZipAttack::DestroyWeb))

#include "game/city/pedestrians/npc_controller.h"

#include "engine/anim/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "game/player/companion/state_checker.h"

namespace game {

namespace {

constexpr float kTiny = 1e-4f;

enum Clip { kIdle, kWalk, kScared, kCheer };

}  // namespace

std::string NPCController::ClipProblem() const {
  const auto* anim = GetComponent<eng::AnimationPlayer>();
  if (!anim) return "no Eng.AnimationPlayer beside it to play its clips";
  if (anim->sourceTables().empty()) return "its Eng.AnimationPlayer has no clip table";
  auto missing = [&](const std::string& field, const eng::ClipTransition& clip) -> std::string {
    if (!clip.HasClip()) return "field \"" + field + "\" names no clip";
    if (anim->SourcesHold(clip.clip)) return {};
    return "field \"" + field + "\" names clip \"" + clip.clip + "\", which clip table \"" +
           anim->sourcesLabel() + "\" does not hold";
  };
  for (const auto& [field, clip] :
       {std::pair<const char*, const eng::ClipTransition*>{"idleAnim", &idleAnim},
        {"walkAnim", &walkAnim},
        {"scaredAnim", &scaredAnim}}) {
    if (std::string problem = missing(field, *clip); !problem.empty()) return problem;
  }
  if (cheerAnims.size() != kCheerCount) {
    return "field \"cheerAnims\" has " + std::to_string(cheerAnims.size()) +
           " clips; it needs one for each of the triggers Cheer1, Cheer2 and Cheer3";
  }
  for (std::size_t i = 0; i < cheerAnims.size(); ++i) {
    const std::string field = "cheerAnims[" + std::to_string(i) + "]";
    if (std::string problem = missing(field, cheerAnims[i]); !problem.empty()) return problem;
  }
  return {};
}

void NPCController::Awake() {
  agent = GetComponent<eng::NavMeshAgent>();
  player_ = GetComponent<eng::AnimationPlayer>();
}

void NPCController::OnEnable() {
  if (skins.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(skins.size()));
  animator = skins[static_cast<std::size_t>(pick)];
  if (eng::Animator* look = animator.Get()) {
    look->gameObject().SetActive(true);
    if (eng::AnimationPlayer* anim = player_.Get()) anim->SetAnimator(look);
  }
  playing_ = -1;
}

void NPCController::OnDisable() {
  if (eng::Animator* look = animator.Get()) look->gameObject().SetActive(false);
  turn_.Kill();
}

void NPCController::SetWaypoint(SideWalkWaypoint* next, bool forward, float speed) {
  eng::NavMeshAgent* walker = agent.Get();
  if (speed > 0 && walker) walker->SetSpeed(speed);
  waypoint = next;
  forwardDirection = forward;
  if (!next || !walker) return;
  walker->SetEnabled(true);
  walker->SetDestination(next->transform().position());
}

void NPCController::PlayerNearby(eng::Transform& player) {
  playerTransform = player;
  playerNear = true;
}

void NPCController::StandStill() {
  if (eng::NavMeshAgent* walker = agent.Get()) walker->SetDestination(transform().position());
}

bool NPCController::PlayerAttacking() const {
  const eng::Transform* player = playerTransform.Get();
  const StateChecker* checker =
      player ? player->gameObject().GetComponentInParent<StateChecker>(true) : nullptr;
  if (!checker && player) checker = player->gameObject().GetComponentInChildren<StateChecker>(true);
  return checker && checker->IsAttacking();
}

void NPCController::Cheer(const eng::Transform& player) {
  StandStill();
  eng::Vec3 toward = player.position() - transform().position();
  toward.y = 0;
  if (toward.SqrMagnitude() > kTiny) {
    turn_.Kill();
    turn_ = eng::Tween::Rotate(transform(), eng::Quat::LookRotation(toward), kTurnSeconds);
  }
  cheer_ = world().random().Range(0, 3) + 1;
  canInterect = false;
  Invoke("ResetCheer", kCheerRest);
}

void NPCController::Update() {
  SideWalkWaypoint* at = waypoint.Get();
  if (!at) return;
  eng::NavMeshAgent* walker = agent.Get();
  if ((at->transform().position() - transform().position()).Magnitude() < minDist) {
    SetWaypoint((forwardDirection ? at->next : at->previous).Get(), forwardDirection, 0);
    at = waypoint.Get();
  }
  speed_ = walker ? walker->velocity().Magnitude() : 0;
  if (playerNear) {
    playerNearFlag = true;
    const eng::Transform* player = playerTransform.Get();
    const float a = player ? (player->position() - transform().position()).Magnitude() : 1e9f;
    if (a > kLeaveDistance) {
      playerNear = false;
      Animate();
      return;
    }
    playerOut_ = false;
    if (a < kScareDistance && PlayerAttacking()) {
      StandStill();
      scared_ = true;
      canInterect = true;
    } else {
      scared_ = false;
      if (canInterect) Cheer(*player);
    }
  } else if (playerNearFlag) {
    playerNearFlag = false;
    playerOut_ = true;
    // The cheer triggers reset: one not yet taken up is dropped, but a cheer under way plays to
    // its end. Cut off here, the cheer of a hero running past would last a few frames.
    if (playing_ <= kCheer) cheer_ = 0;
    if (walker && at) walker->SetDestination(at->transform().position());
  }
  Animate();
}

// The pedestrian's little state graph: scared over everything while the hero is about, a set
// cheer trigger plays its cheer once, then walking or standing by the speed. "PlayerOut" takes it
// back to walking from either: the hero may leave while still fighting (a zip to a far enemy is an
// attack), and "Scared" is only cleared when he is near again, so without it the pedestrian would
// walk its loop in a crouch.
void NPCController::Animate() {
  eng::AnimationPlayer* anim = player_.Get();
  if (!anim) return;
  int want = speed_ > kWalkingSpeed ? kWalk : kIdle;
  const eng::ClipTransition* clip = want == kWalk ? &walkAnim : &idleAnim;
  if (scared_ && !playerOut_) {
    want = kScared;
    clip = &scaredAnim;
  } else if (cheer_ > 0 && static_cast<std::size_t>(cheer_) <= cheerAnims.size()) {
    want = kCheer + cheer_;
    clip = &cheerAnims[static_cast<std::size_t>(cheer_ - 1)];
  }
  if (want == playing_) return;
  playing_ = want;
  eng::AnimState state = anim->Play(*clip);
  if (want > kCheer) {
    // A trigger fires once: when its clip ends the pedestrian goes back to the speed's clip.
    const eng::Ref<NPCController> self = this;
    state.SetEndCallback([self] {
      if (NPCController* npc = self.Get()) npc->cheer_ = 0;
    });
  }
}

}  // namespace game

SF_REGISTER(game::NPCController, "Game.NPCController", SF_BASES(eng::Component));
SF_OPERATIONS(game::NPCController, eng::Component,
              eng::op("ResetCheer", &game::NPCController::ResetCheer))

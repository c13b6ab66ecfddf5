#pragma once
// The bosses' own behaviour tasks: the charge, the two grab combos, the jump attack, the heavy
// boss's intro, and the tasks an ordinary enemy runs while a boss holds it. Graphs place them by
// the names "EnemyTasks.<Task>". Every clip callback points at its task, so each task clears
// them when it stops and when it goes.
#include <string>

#include "engine/anim/anim_state.h"
#include "engine/anim/animation_player.h"
#include "engine/bt/bt_param.h"
#include "engine/bt/bt_task.h"
#include "engine/tween/tween.h"
#include "game/enemies/bosses/reva_voz.h"
#include "game/enemies/bosses/zavoz.h"
#include "game/enemies/bosses/zedav_odi.h"

namespace game::tasks {

// Runs at the target on the loop clip's root motion, untargetable, until it touches someone on
// its detection layers (one Strong strike at double damage on its target) or its time is up.
class Charge : public eng::bt::ActionOn<RevaVoz> {
 public:
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kContactRadius = 1;
  static constexpr float kContactHeight = 1;
  static constexpr float kStrikeMultiplier = 2;

  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  std::string attackName;
  float chargeDuration = 5;
  eng::bt::ClipSet attackAnimationStart, attackAnimationLoop, attackAnimationEnd;

  ~Charge() override { ClearClips(); }
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r("attackName", attackName);
    r("chargeDuration", chargeDuration);
    r.Required("attackAnimationStart", attackAnimationStart);
    r.Required("attackAnimationLoop", attackAnimationLoop);
    r.Required("attackAnimationEnd", attackAnimationEnd);
  }
  std::string Description() const { return "Attack target with " + attackName; }
  bool looping() const { return looping_; }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;

 private:
  void StartLoop();
  void PlayEnd();
  void EndClipDone();
  bool Touching();
  void ClearClips();

  eng::AnimState start_, loop_, end_;
  bool looping_ = false;
  std::vector<eng::Collider*> near_;
};

// The grab combo: the combo clip runs with the boss unstaggerable; its events grab and hit what
// is held. A grab that found nothing ends the combo 0.3 s later.
class RageGrab : public eng::bt::ActionOn<EnemyBase> {
 public:
  static constexpr float kMissedEndSeconds = 0.3f;

  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;  // the graph binds it; unused
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::Param<bool> missed;
  eng::bt::ClipSet attackAnimation;

  ~RageGrab() override {
    if (state_) state_.ClearEvents();
  }
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r("missed", missed);
    r.Required("attackAnimation", attackAnimation);
  }
  std::string Description() const { return "Attack target with grab combo"; }

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop(bool interrupted) override;
  // What a miss stops besides the clip.
  virtual void StopExtras() {}

 private:
  eng::Routine EndSoon();
  eng::AnimState state_;
};

class ZedavOdiRageGrab : public RageGrab {
 public:
  using Agent = ZedavOdi;
};

// The heavy boss's combo; vfx names an effect below the boss that a miss stops.
class ZavozRageGrab : public RageGrab {
 public:
  using Agent = Zavoz;
  std::string vfx;
  template <class R>
  void Params(R& r) {
    RageGrab::Params(r);
    r("vfx", vfx);
  }

 protected:
  void StopExtras() override;
};

// Leaps at the hero: lands 1 m short of the point 1 m below him, along the line from where the
// jump starts, 1 s after it, with its controller off in the air.
class ZavozJumpAttack : public eng::bt::ActionOn<EnemyBase> {
 public:
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kFlightSeconds = 1;
  static constexpr float kShortOfTarget = 1;
  static constexpr float kBelowTarget = 1;

  eng::bt::Param<eng::Ref<eng::Transform>> playerTransform;
  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::bt::ClipSet attackAnimation;

  ~ZavozJumpAttack() override {
    if (state_) state_.ClearEvents();
  }
  template <class R>
  void Params(R& r) {
    r("playerTransform", playerTransform);
    r("animancer", animancer);
    r.Required("attackAnimation", attackAnimation);
  }
  std::string Description() const { return "Attack target with Jump Attack"; }

  // Where a jump from `from` at a target standing at `target` lands.
  static eng::Vec3 LandingPoint(const eng::Vec3& from, const eng::Vec3& target);

 protected:
  void OnExecute() override;
  void OnStop(bool interrupted) override;

 private:
  eng::AnimState state_;
  eng::Tween move_;
};

// The heavy boss's intro: stands at startPosition turned to 90 degrees and plays the intro clip,
// then goes back to normal control and clears "IntroCutscene".
class AI_PlayCutSceneAnimation : public eng::bt::ActionOn<Zavoz> {
 public:
  static constexpr float kFacingYaw = 90;

  eng::bt::Param<eng::Ref<eng::AnimationPlayer>> animancer;
  eng::Vec3 startPosition;
  eng::bt::ClipSet animation;

  ~AI_PlayCutSceneAnimation() override {
    if (state_) state_.ClearEvents();
  }
  template <class R>
  void Params(R& r) {
    r("animancer", animancer);
    r("startPosition", startPosition);
    r.Required("animation", animation);
  }

 protected:
  void OnExecute() override;

 private:
  void Done();
  eng::AnimState state_;
};

// An enemy held by a boss: placed in front of the boss, facing it, while the held clip plays.
class GrabbedAI : public eng::bt::ActionOn<EnemyBase> {
 public:
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kPlaceSeconds = 0.5f;

  eng::bt::Param<eng::Ref<Damageble>> target;  // the boss holding this enemy
  eng::bt::ClipSet grabbedAnim;

  ~GrabbedAI() override {
    if (state_) state_.ClearEvents();
  }
  template <class R>
  void Params(R& r) {
    r("target", target);
    r.Required("grabbedAnim", grabbedAnim);
  }

 protected:
  void OnExecute() override;
  void OnStop(bool interrupted) override;
  virtual float HoldDistance() const = 0;
  virtual const char* HeldFlag() const = 0;
  // After the flag is cleared.
  virtual void Released(Damageble* holder) { (void)holder; }

 private:
  eng::AnimState state_;
  eng::Tween move_;
  eng::Tween turn_;
};

class ZedavOdiGrabbedAI : public GrabbedAI {
 protected:
  float HoldDistance() const override { return 3.2f; }
  const char* HeldFlag() const override { return "zedavOdiGrabbed"; }
};

// Thrown at the end of the hold: a Strong hit of nothing from the boss.
class ZavozGrabbedAI : public GrabbedAI {
 protected:
  float HoldDistance() const override { return 4; }
  const char* HeldFlag() const override { return "zavozGrabbed"; }
  void Released(Damageble* holder) override;
};

}  // namespace game::tasks

#pragma once
// The catalogue of the hero's state instances, one field each. States of one class differ only in
// their data; the controller and the states reach each other through these fields.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/states/hit_reaction_state.h"
#include "game/player/states/player_state_base.h"
#include "game/player/states/water_entry_state.h"
#include "game/player/states/zip_entry_state.h"

namespace game {

class StatesRef : public eng::Component {
  SF_TYPE(StatesRef)

  // Moving about (ground, air, water)
  eng::Ref<PlayerStateBase> skitterIdle;
  eng::Ref<PlayerStateBase> walk;
  eng::Ref<PlayerStateBase> stop;
  eng::Ref<PlayerStateBase> jump;
  eng::Ref<PlayerStateBase> jumpHigh;
  eng::Ref<PlayerStateBase> jumpFromClimb;
  eng::Ref<PlayerStateBase> jumpFromSwing;
  eng::Ref<PlayerStateBase> jumpIntro;
  eng::Ref<PlayerStateBase> jumpFromSwingLow;
  eng::Ref<PlayerStateBase> pointJump;
  eng::Ref<PlayerStateBase> cornerJump;
  eng::Ref<PlayerStateBase> land;
  eng::Ref<PlayerStateBase> landFallDam;
  eng::Ref<PlayerStateBase> fall;
  eng::Ref<PlayerStateBase> forwardDive;
  eng::Ref<PlayerStateBase> backwardDive;
  eng::Ref<PlayerStateBase> trickDivePhone;
  eng::Ref<PlayerStateBase> trickDiveThink;
  eng::Ref<PlayerStateBase> trickDiveChill;
  eng::Ref<PlayerStateBase> groundTrick;
  eng::Ref<PlayerStateBase> swimming;      // a water state (WaterEntryState)
  eng::Ref<PlayerStateBase> waterSkating;  // a water state (WaterEntryState)
  eng::Ref<PlayerStateBase> airZipAttack;
  // Traversal
  eng::Ref<PlayerStateBase> swing;
  eng::Ref<PlayerStateBase> swingFromGround;
  eng::Ref<PlayerStateBase> climb;
  eng::Ref<PlayerStateBase> wallJump;
  eng::Ref<ZipEntryState> zip;
  eng::Ref<PlayerStateBase> swingFromReverse;
  eng::Ref<PlayerStateBase> glide;
  eng::Ref<PlayerStateBase> glideStop;
  eng::Ref<PlayerStateBase> slingShot;
  eng::Ref<PlayerStateBase> diveSlingShot;
  eng::Ref<PlayerStateBase> airZipFall;
  eng::Ref<PlayerStateBase> airZipDive;
  eng::Ref<PlayerStateBase> airZipDiveReverse;
  // Reactions and scripted moments
  eng::Ref<HitReactionState> stagger;
  eng::Ref<PlayerStateBase> staggerLayered;
  eng::Ref<HitReactionState> dead;
  eng::Ref<HitReactionState> knockDown;
  eng::Ref<PlayerStateBase> carAction;
  eng::Ref<PlayerStateBase> zavozCutscene;

  template <class V>
  void Fields(V& v) {
    v("skitterIdle", skitterIdle);
    v("walk", walk);
    v("stop", stop);
    v("jump", jump);
    v("jumpHigh", jumpHigh);
    v("jumpFromClimb", jumpFromClimb);
    v("jumpFromSwing", jumpFromSwing);
    v("jumpIntro", jumpIntro);
    v("jumpFromSwingLow", jumpFromSwingLow);
    v("pointJump", pointJump);
    v("cornerJump", cornerJump);
    v("land", land);
    v("landFallDam", landFallDam);
    v("fall", fall);
    v("forwardDive", forwardDive);
    v("backwardDive", backwardDive);
    v("trickDivePhone", trickDivePhone);
    v("trickDiveThink", trickDiveThink);
    v("trickDiveChill", trickDiveChill);
    v("groundTrick", groundTrick);
    v("swimming", swimming);
    v("waterSkating", waterSkating);
    v("airZipAttack", airZipAttack);
    v("swing", swing);
    v("swingFromGround", swingFromGround);
    v("climb", climb);
    v("wallJump", wallJump);
    v("zip", zip);
    v("swingFromReverse", swingFromReverse);
    v("glide", glide);
    v("glideStop", glideStop);
    v("slingShot", slingShot);
    v("diveSlingShot", diveSlingShot);
    v("airZipFall", airZipFall);
    v("airZipDive", airZipDive);
    v("airZipDiveReverse", airZipDiveReverse);
    v("stagger", stagger);
    v("staggerLayered", staggerLayered);
    v("dead", dead);
    v("knockDown", knockDown);
    v("carAction", carAction);
    v("zavozCutscene", zavozCutscene);
  }

  // Whether the state is one of the moving-about or traversal states, which the world (water)
  // may interrupt; reactions, attacks and scripted moments are not, and neither is the zip, which
  // carries the hero to its point over whatever lies below.
  bool IsMovementState(const PlayerStateBase* state) const;
};

}  // namespace game

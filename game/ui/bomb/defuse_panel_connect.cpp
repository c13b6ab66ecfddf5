/*
 * Builds a set of needles and counts the ones that land. Each needle reports through its panel
 * reference: OnBoxSuccess ends the attempt at boxCount, and OnBoxFailure starts a restart that
 * runs DestroyBoxes and then SetUp. restarting_ holds from the miss until that SetUp, and
 * meanwhile reports and needle clicks are ignored.
 */
#include "game/ui/bomb/defuse_panel_connect.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/ui/bomb/defuse_bomb_ui.h"  // the panel's widget, read when its fields load

namespace game {

std::string DefusePanelConnect::FieldProblem() const {
  if (!boxPrefab) return "boxPrefab names no needle template";
  return {};
}

void DefusePanelConnect::SetUp() {
  // SetUp serves both a fresh showing and the end of a restart, so the flag and the count start
  // over here.
  restarting_ = false;
  boxComplete = 0;
  eng::Transform* holder = boxHolder.Get();
  if (!holder) return;
  for (int i = 0; i < boxCount; ++i) {
    eng::GameObject* made =
        eng::Templates::Instantiate(world(), boxPrefab, eng::Vec3{}, eng::Quat::identity, holder);
    DefuseConnectBox* box = made ? made->GetComponent<DefuseConnectBox>() : nullptr;
    if (!box) {
      eng::Log::Error("'" + gameObject().name() + "' DefusePanelConnect: boxPrefab '" +
                      boxPrefab.name() + "' makes no Game.DefuseConnectBox");
      // An object that is no needle is removed again, and the loop ends because every further try
      // would use the same template.
      if (made) world().Destroy(*made);
      return;
    }
    made->SetName("Needle" + std::to_string(i + 1));
    // The needle does not load this reference from its fields; without it, neither a hit nor a
    // miss would reach the panel.
    box->panel = this;
  }
}

// Clears the holder for the next showing's SetUp, and drops the flag in case the panel is hidden
// in the middle of a restart.
void DefusePanelConnect::OnDisable() {
  DestroyBoxes();
  restarting_ = false;
}

std::vector<DefuseConnectBox*> DefusePanelConnect::Boxes() const {
  std::vector<DefuseConnectBox*> boxes;
  const eng::Transform* holder = boxHolder.Get();
  if (!holder) return boxes;
  for (int i = 0; i < holder->childCount(); ++i) {
    eng::GameObject& child = holder->GetChild(i).gameObject();
    if (!child.activeSelf()) continue;  // on its way out
    if (DefuseConnectBox* box = child.GetComponent<DefuseConnectBox>()) boxes.push_back(box);
  }
  return boxes;
}

// Walks the list Boxes() returned, so switching needles off does not disturb the loop.
void DefusePanelConnect::DestroyBoxes() {
  // Switched off at once so that nothing finds them before they go at the end of the frame.
  for (DefuseConnectBox* box : Boxes()) {
    box->gameObject().SetActive(false);
    world().Destroy(box->gameObject());
  }
}

void DefusePanelConnect::OnBoxSuccess() {
  // A needle stopped earlier may still be filling when another misses; its late report must not
  // count toward the next set.
  if (ended || restarting_) return;
  ++boxComplete;
  if (boxComplete == boxCount) Succeed();
}

void DefusePanelConnect::OnBoxFailure() {
  if (ended || restarting_) return;
  restarting_ = true;
  StartRoutine(FailureRoutine());
}

// A miss at 0 s removes the needles at 0.5 s and brings new ones at 1 s. The second wait also lets
// the old objects go before SetUp fills the holder.
eng::Routine DefusePanelConnect::FailureRoutine() {
  co_await eng::RealSeconds{kRestartStep};
  DestroyBoxes();
  co_await eng::RealSeconds{kRestartStep};
  SetUp();
}

void DefusePanelConnect::StopNextNeedle() {
  for (DefuseConnectBox* box : Boxes()) {
    if (!box->stopped) {
      // Goes through the needle's own button handler, so the same refusals and the same judging
      // apply.
      box->OnStopClicked();
      return;
    }
  }
}

}  // namespace game

SF_REGISTER(game::DefusePanelConnect, "Game.DefusePanelConnect", SF_BASES(game::DefusePanel));
SF_OPERATIONS(game::DefusePanelConnect, game::DefusePanel,
              eng::op("OnBoxSuccess", &game::DefusePanelConnect::OnBoxSuccess),
              eng::op("OnBoxFailure", &game::DefusePanelConnect::OnBoxFailure),
              eng::op("StopNextNeedle", &game::DefusePanelConnect::StopNextNeedle))

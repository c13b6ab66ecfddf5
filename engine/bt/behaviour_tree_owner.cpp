/*
 * Runs one behaviour tree for an object. Awake looks the named graph up and declares its variables
 * on the blackboard, Start builds the tree, and Update advances the clock and ticks the root.
 * SetGraph swaps in another definition and builds at once.
 */
#include "engine/bt/behaviour_tree_owner.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"

namespace eng::bt {

void BehaviourTreeOwner::Awake() {
  if (graph.empty()) return;
  definition_ = Graphs::Find(world(), graph);
  if (!definition_) {
    throw DataError("object \"" + gameObject().name() +
                    "\": BehaviourTreeOwner.graph: no graph \"" + graph + "\" in data/graphs");
  }
  definition_->Declare(board_);
}

void BehaviourTreeOwner::Start() { Build(); }

void BehaviourTreeOwner::SetGraph(const BehaviourGraph& definition) {
  // Interrupting first lets running tasks get their OnStop(true). The reset is needed too, since
  // Build returns early while a root exists.
  if (root_) root_->Interrupt();
  root_.reset();
  definition_ = &definition;
  graph = definition.name;
  definition_->Declare(board_);
  Build();
}

void BehaviourTreeOwner::Build() {
  if (!definition_ || root_) return;
  for (int i = 0; i < gameObject().componentCount(); ++i) {
    Component& c = gameObject().GetComponentAt(i);
    if (c.Type() && c.Type()->IsA(*definition_->agent)) {
      // The first match in component order wins, derived types included.
      board_.SetAgent(&c);
      break;
    }
  }
  root_ = definition_->Build(world().data(), board_, this);
}

void BehaviourTreeOwner::Update() { Tick(Time::deltaTime(world())); }

void BehaviourTreeOwner::Tick(float deltaSeconds) {
  if (paused_ || !root_) return;
  // The clock moves before the root ticks, so a task begun in this tick has an elapsed time of 0,
  // not deltaSeconds.
  clock_ += deltaSeconds;
  ++ticks_;
  // A root that ends here is fresh again and starts at the next tick.
  root_->Tick();
}

void BehaviourTreeOwner::PauseBehaviour() {
  if (paused_) return;
  paused_ = true;
  if (root_) root_->Pause();
}

void BehaviourTreeOwner::ResumeBehaviour() { paused_ = false; }

void BehaviourTreeOwner::OnDisable() {
  if (root_) root_->Interrupt();
}

void BehaviourTreeOwner::OnDestroy() { root_.reset(); }

}  // namespace eng::bt

SF_REGISTER(eng::bt::BehaviourTreeOwner, "Eng.BehaviourTreeOwner", SF_BASES(eng::Component));

#pragma once
// One behaviour tree on an object: its blackboard, the tree built from a named graph, and the
// graph's clock. The tree ticks in the owner's Update. A root that finished starts again at the
// next tick, not the same one. A paused owner neither ticks nor advances its clock; its running
// tasks are told once when it pauses and carry on when it resumes.
#include <string>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/blackboard.h"
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace eng::bt {

class BehaviourTreeOwner : public Component {
  SF_TYPE(BehaviourTreeOwner)

  std::string graph;  // the graph's name

  template <class V>
  void Fields(V& v) {
    v("graph", graph);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  Blackboard& blackboard() { return board_; }
  const Blackboard& blackboard() const { return board_; }
  // Uses another graph (tests and code-built objects); the current tree is interrupted.
  void SetGraph(const BehaviourGraph& definition);

  void PauseBehaviour();
  void ResumeBehaviour();
  bool paused() const { return paused_; }

  void Tick(float deltaSeconds);
  double clock() const { return clock_; }
  int ticks() const { return ticks_; }
  Node* root() const { return root_.get(); }

 private:
  void Build();

  const BehaviourGraph* definition_ = nullptr;
  Blackboard board_;
  NodePtr root_;
  double clock_ = 0;
  int ticks_ = 0;
  bool paused_ = false;
  bool rootFinished_ = false;
};

}  // namespace eng::bt

#pragma once
// The nodes of a built tree: task leaves, composites and decorators. A node that finished returns
// Success or Failure once and is fresh again at its next tick; a running node is either ticked
// again or interrupted, which stops every task running below it with stop(true).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/bt_task.h"

namespace eng::bt {

enum class Status : std::uint8_t { Success, Failure, Running };

class Node {
 public:
  virtual ~Node() = default;
  virtual Status Tick() = 0;
  // Stops whatever runs below; the node is fresh afterwards.
  virtual void Interrupt() = 0;
  virtual void Pause() = 0;
  bool running() const { return running_; }

  std::string path;  // "root/react/stagger", for messages

 protected:
  bool running_ = false;
};

using NodePtr = std::unique_ptr<Node>;

class ActionNode final : public Node {
 public:
  explicit ActionNode(std::unique_ptr<ActionTask> task) : task_(std::move(task)) {}
  Status Tick() override;
  void Interrupt() override;
  void Pause() override;
  ActionTask& task() { return *task_; }

 private:
  std::unique_ptr<ActionTask> task_;
};

class ConditionNode final : public Node {
 public:
  explicit ConditionNode(std::unique_ptr<ConditionTask> task) : task_(std::move(task)) {}
  Status Tick() override;
  void Interrupt() override {}
  void Pause() override {}
  // A missing agent fails the check.
  bool Check();

 private:
  std::unique_ptr<ConditionTask> task_;
};

class Composite : public Node {
 public:
  void Interrupt() override;
  void Pause() override;
  std::vector<NodePtr> children;

 protected:
  int current_ = -1;  // the running child
};

class Sequence final : public Composite {
 public:
  Status Tick() override;
};

// Children in priority order, each with an optional guard. Every tick the guards of the children
// above the running one are checked, and the running child's own: a higher child whose guard
// holds interrupts the running one, and a running child whose guard fails is interrupted. A guard
// marked not to recheck only decides the entry (a reaction that clears its own trigger).
class PrioritySelector final : public Composite {
 public:
  Status Tick() override;
  std::vector<std::unique_ptr<ConditionNode>> guards;  // one per child, null when unguarded
  std::vector<bool> recheck;                           // one per child

 private:
  bool GuardHolds(int child);
  Status TryFrom(int first, int checked);
};

// Tries the children in a fresh random order at each start, until one does not fail.
class RandomSelector final : public Composite {
 public:
  Status Tick() override;
  // Called once the children are in, so that the first draw allocates nothing.
  void PrepareOrder() { order_.reserve(children.size()); }
  Random* rng = nullptr;

 private:
  std::vector<int> order_;
  int position_ = 0;
};

// Runs one child drawn by weight at each start, and ends as it ends.
class WeightedSelector final : public Composite {
 public:
  Status Tick() override;
  Random* rng = nullptr;
  std::vector<float> weights;  // one per child, not negative, not all 0
};

class Inverter final : public Composite {
 public:
  Status Tick() override;
};

// Runs its child `times` times (0: for ever) and then succeeds; a child that ends starts again at
// the next tick, never the same one.
class Repeat final : public Composite {
 public:
  Status Tick() override;
  int times = 0;

 private:
  int done_ = 0;
};

}  // namespace eng::bt

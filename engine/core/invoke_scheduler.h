#pragma once
// Delayed calls of named operations, in game time. A call added while the calls are being run
// waits for the next run; a repeating call fires at most once per run.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class FrameClock;
struct Operation;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(const FrameClock& clock) : clock_(clock) {}

  // rate 0: once.
  void Add(Component& owner, const Operation& op, float delaySeconds, float rateSeconds);
  void Cancel(Component& owner, std::string_view name);  // empty name: all of owner's
  bool IsPending(const Component& owner, std::string_view name) const;  // empty: any
  void Run();
  int pendingCount() const { return live_; }

 private:
  struct Call {
    Component* owner = nullptr;
    const Operation* op = nullptr;
    double due = 0;
    float rate = 0;
    std::uint32_t generation = 0;  // 0: free
    std::uint32_t prevOfOwner = 0;
    std::uint32_t nextOfOwner = 0;
  };
  struct CallRef {
    std::uint32_t index;
    std::uint32_t generation;
  };

  void Free(std::uint32_t index);

  const FrameClock& clock_;
  std::vector<Call> calls_;
  std::vector<std::uint32_t> free_;
  std::vector<CallRef> pending_;
  std::vector<CallRef> running_;
  int live_ = 0;
  std::uint32_t nextGeneration_ = 0;
};

}  // namespace eng

#pragma once
// What the analytics senders read of a mission, whose class lives in a library above this one:
// the seconds it has run since its start report, and which of the scheduler's slots holds it.
namespace game {

enum class TrackedSlot { Main, Challenge, Other };

class ITrackedMission {
 public:
  virtual float TrackedDuration() const = 0;
  virtual TrackedSlot TrackedSlotOf() const = 0;

 protected:
  ~ITrackedMission() = default;
};

}  // namespace game

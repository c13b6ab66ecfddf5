#pragma once
// The mission result panel as the shell opens it. The panel's type lives above this library, with
// the missions whose results it reads.
namespace game {

struct MissionResult;

class IMissionFinishPanel {
 public:
  // Set before the panel's object is switched on; held until the next result.
  virtual void SetMissionResult(const MissionResult& result) = 0;
  // Whether the held result asks for the rating prompt.
  virtual bool ResultAsksForRating() const = 0;
  // Whether the held result is a won mission (a failure's result has no completion panel).
  virtual bool ResultWasWon() const = 0;

 protected:
  ~IMissionFinishPanel() = default;
};

}  // namespace game

#pragma once
// One achievement: a count of something the player does in the city, paid out in steps. The
// thresholds are cumulative (progress never resets), so a claim may leave the next step claimable
// at once. Progress, the step being worked on and the done flag live in the preference store
// under achievementName + "_Progress", "_Milestone" and "_Done"; the asset keeps them for the
// whole run. Kinds derive from this and listen to one notice of the scene's hub.
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"
#include "game/foundation/items/item_base.h"

namespace eng {
class World;
}

namespace game {

class AchievementObserver;

struct AchievementMilestone {
  std::string des;
  int mileStoneMaxProgress = 0;
  std::vector<ItemBase*> rewards;

  template <class V>
  void Fields(V& v) {
    v("des", des);
    v("mileStoneMaxProgress", mileStoneMaxProgress, eng::FieldFlag::NonNegative);
    v("rewards", rewards);
  }
};

class AchievementSO : public eng::Asset {
  SF_TYPE(AchievementSO)

  std::string icon;
  std::string achievementName;
  std::string achievementDes;
  std::vector<AchievementMilestone> milestones;

  // Run-time state, read from the store by LoadAchievement.
  int currentProgress = 0;
  bool done = false;
  int currentMilestone = 0;
  // The next positive completion check shows the notice; a claim arms it again.
  bool firstCheck = true;

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("achievementName", achievementName);
    v("achievementDes", achievementDes);
    v("milestones", milestones);
  }

  // An achievement with no step, no name or an empty reward entry cannot be shown or claimed.
  std::string FieldProblem() const;

  const std::string& ProgressKey();
  std::string MilestoneKey() const { return achievementName + "_Milestone"; }
  std::string DoneKey() const { return achievementName + "_Done"; }

  // Load from the hub's world's store, then listen to the hub.
  void Init(AchievementObserver& hub);
  virtual void LoadAchievement(eng::World& world);
  virtual void SubscribeAchievement(AchievementObserver& hub);

  void AddProgress(eng::World& world, int amount);
  // Whether the current step can be claimed; the first time it can, the shell's notice shows.
  bool CheckComplete(eng::World& world);
  // The claimed step's rewards, or null (and nothing changed) while its threshold is not met or
  // everything is claimed. The caller grants them.
  const std::vector<ItemBase*>* ClaimAchievement(eng::World& world);

  const AchievementMilestone& CurrentMilestone() const;
  int CurrentThreshold() const { return CurrentMilestone().mileStoneMaxProgress; }

 private:
  // Kept, not built per write: the distance kinds write it every frame of a move.
  std::string progressKey_;
};

}  // namespace game

#pragma once
// The kinds of achievement: each listens to one notice of the scene's hub and counts it. Kill
// kinds count only the player's own kills; distance kinds add up the path of a move in world
// units, keeping the fraction while the run lasts and storing the whole part.
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/foundation/assets/achievement_so.h"

namespace game {

class EnemyBase;
struct HitInfo;

// Every kill by the player; the derived kinds narrow it down by the kind of enemy.
class EnemyDefeatAchievement : public AchievementSO {
  SF_TYPE(EnemyDefeatAchievement)

  void SubscribeAchievement(AchievementObserver& hub) override;
  void OnEnemyDie(eng::World& world, const HitInfo& hit, const EnemyBase* enemy);

 protected:
  virtual bool Counts(const EnemyBase*) const { return true; }
};

// A kill of an enemy whose tag is exactly the kind's own.
class TaggedKillAchievement : public EnemyDefeatAchievement {
  SF_TYPE(TaggedKillAchievement)

 protected:
  bool Counts(const EnemyBase* enemy) const override;
  virtual const char* Tag() const = 0;
};

#define SF_TAGGED_KILL(Class, tag)                   \
  class Class : public TaggedKillAchievement {       \
    SF_TYPE(Class)                                   \
                                                     \
   protected:                                        \
    const char* Tag() const override { return tag; } \
  };
SF_TAGGED_KILL(ThugsAchievement, "Thugs")
SF_TAGGED_KILL(EliteAchievement, "Elite")
SF_TAGGED_KILL(BikerAchievement, "Biker")
SF_TAGGED_KILL(PrisonerAchievement, "Prisoner")
SF_TAGGED_KILL(BlackViperPawnAchievement, "ZavozPawn")
#undef SF_TAGGED_KILL

// A kill of the Zavoz boss (or anything built on it).
class BlackViperAchievement : public EnemyDefeatAchievement {
  SF_TYPE(BlackViperAchievement)

 protected:
  bool Counts(const EnemyBase* enemy) const override;
};

// One for every notice of its kind.
#define SF_COUNTED(Class)                                         \
  class Class : public AchievementSO {                            \
    SF_TYPE(Class)                                                \
    void SubscribeAchievement(AchievementObserver& hub) override; \
  };
SF_COUNTED(DefuseBombAchievement)
SF_COUNTED(StopCarAchievement)
SF_COUNTED(PlayerDieAchievement)
SF_COUNTED(PickUpHPAchievement)
SF_COUNTED(SkinAchievement)
SF_COUNTED(SkillAchievement)
SF_COUNTED(GadgetAchievement)
SF_COUNTED(GadgetUpgradeAchievement)
#undef SF_COUNTED

// The distance covered while a move lasts. A segment kind closes its segment when its notice
// brings the zero vector, so the gap between two moves is not counted; travel never closes one.
class DistanceAchievement : public AchievementSO {
  SF_TYPE(DistanceAchievement)

  float floatDistance = 0;
  eng::Vec3 cachedPos;  // the zero vector: no segment open
  bool dataInited = false;

  void LoadAchievement(eng::World& world) override;
  void SubscribeAchievement(AchievementObserver& hub) override;
  void OnPlayerMove(eng::World& world, const eng::Vec3& p);

 protected:
  virtual eng::Event<const eng::Vec3&>& Notice(AchievementObserver& hub) const = 0;
  virtual bool Segmented() const { return true; }
};

class PlayerTravelAchievement : public DistanceAchievement {
  SF_TYPE(PlayerTravelAchievement)

 protected:
  eng::Event<const eng::Vec3&>& Notice(AchievementObserver& hub) const override;
  bool Segmented() const override { return false; }
};

#define SF_DISTANCE(Class)                                                         \
  class Class : public DistanceAchievement {                                       \
    SF_TYPE(Class)                                                                 \
                                                                                   \
   protected:                                                                      \
    eng::Event<const eng::Vec3&>& Notice(AchievementObserver& hub) const override; \
  };
SF_DISTANCE(PlayerSwingAchievement)
SF_DISTANCE(PlayerGlideAchievement)
SF_DISTANCE(PlayerWaterSlideAchievement)
#undef SF_DISTANCE

}  // namespace game

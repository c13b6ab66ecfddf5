#pragma once
// The game as it starts for a returning player: the save, the data, the loading scene and then the
// game scene with the real city and the hero from his template, stepped at 60 frames a second.
// The hands are a script of phases, each holding the move stick and the buttons for a while; every
// frame is checked for a hero who has left the world (a NaN pose, below the ground, or stuck in one
// state for longer than any move lasts).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/prefs/pref_store.h"
#include "game/city/city_data.h"
#include "tests/support/world_fixture.h"

namespace eng {
class Rigidbody;
}  // namespace eng

namespace game {
class CityBuilder;
class InputManager;
class PlayerManager;
class PlayerStateBase;
class StateMachineController;
}  // namespace game

namespace game::test {

// What the hands do for one phase of the script.
struct Hands {
  eng::Vec2 stick = {};  // x sideways, y forward, as the joystick gives it
  bool swing = false;
  bool jump = false;
  bool zip = false;
  bool gadget = false;
  // A way across the world (x, z) to go; when set it takes the stick's place, which is pushed
  // that way as the view points in each frame, as a player steers by what he sees.
  eng::Vec2 toward = {};
};

// Two roofs facing each other across a street, the near one's far rim at nearRimZ.
struct StreetCrossing {
  const CityBuilding* from = nullptr;
  const CityBuilding* to = nullptr;
  float nearRimZ = 0;
  float farRimZ = 0;
};

struct Phase {
  const char* name;
  float seconds;
  Hands hands;
};

class CityHeroFixture : public eng::test::WorldFixture {
 protected:
  static constexpr float kMaxSecondsInOneState = 20;
  // Nothing in the city is lower than the bay floor; on land the hero's feet rest at 0 (his root
  // a metre above them).
  static constexpr float kLowestGround = -9;
  static constexpr float kLowestLand = -0.5f;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  CityHeroFixture();
  ~CityHeroFixture() override;
  void SetUp() override;
  void TearDown() override;

  // Sets the hands, then steps the phase's frames, checking the hero after each.
  void Run(const Phase& phase);
  void Run(const std::vector<Phase>& script) {
    for (const Phase& p : script) Run(p);
  }
  // Steps until the predicate holds or maxSeconds passed (hands as they are); false if it never
  // held.
  template <class F>
  bool RunUntil(const char* what, F&& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      StepChecked(what);
    }
    return done();
  }
  void SetHands(const Hands& hands);
  // A finger on the look area drags up for the given seconds (the view tilts up) and then rests
  // there, which keeps the view from easing back; LiftLookFinger ends the touch.
  void DragLookUp(float seconds);
  void LiftLookFinger();
  void StepChecked(const char* phase);
  // The stick that sends the hero that way (x, z) across the world with the view as it is now.
  eng::Vec2 StickToward(const eng::Vec2& way);

  // Teleports the hero there, standing, body at rest, his model facing yaw degrees.
  void PlaceHero(const eng::Vec3& at, float yaw);

  eng::Vec3 HeroPosition() const;
  eng::Vec3 HeroVelocity() const;
  std::string StateName() const;
  bool In(const char* stateName) const { return StateName() == stateName; }
  // The building whose footprint holds (x, z), or null.
  const CityBuilding* BuildingUnder(const eng::Vec3& at) const;
  // Over a water volume of the city, at any height.
  bool InWater(const eng::Vec3& at) const;
  const CityData& city() const { return *city_; }
  // The first roof of a height in [minHeight, maxHeight] with another roof across the street to
  // its north (+z) no more than maxHeightDrop lower and no more than maxRise higher.
  StreetCrossing FindCrossing(float minHeight, float maxHeight, float maxHeightDrop,
                              float maxRise) const;
  // The first building of a height in range whose south (-z) face can be climbed, with open
  // ground (no building, no water) for openGround metres in front of it.
  const CityBuilding* FindClimbableSouthFace(float minHeight, float maxHeight,
                                             float openGround = 6) const;
  // The same for a south face that can be climbed or, with climbable false, one that cannot.
  const CityBuilding* FindSouthFace(float minHeight, float maxHeight, bool climbable,
                                    float openGround = 6) const;
  // The first roof at least minSize metres across both ways and minHeight high, or null.
  const CityBuilding* FindWideRoof(float minSize, float minHeight) const;
  // A one-line trace of the last frames, for failure messages.
  std::string Trace() const;

  PlayerManager* hero = nullptr;
  StateMachineController* fsm = nullptr;
  eng::Rigidbody* body = nullptr;
  InputManager* hands = nullptr;
  std::vector<std::string> failures;
  std::vector<std::string> trace_;  // state changes, with where they happened  // the first few
                                    // invariant breaks, with where they happened

 private:
  static std::filesystem::path& SaveDir();
  std::unique_ptr<eng::PrefStore> store_;
  const CityData* city_ = nullptr;
  const PlayerStateBase* lastState_ = nullptr;
  void NoteStateChange();
  float sinceStateChange_ = 0;
  eng::Vec2 toward_;
};

}  // namespace game::test

#pragma once
// The headless test world: a fresh World made current, stepped with a fixed real delta, with its
// log lines captured. Use as a GoogleTest fixture (TEST_F) or derive a suite fixture from it.
//
// The world is torn down in TearDown, so its last OnDisable and OnDestroy calls still find the
// members of a derived fixture. Whatever components point at must outlive the world: keep it in
// the fixture, not in the test body.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng::test {

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

  WorldFixture();
  ~WorldFixture() override;
  void TearDown() override;

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  InputState& input() { return world_->input(); }
  Random& random() { return world_->random(); }
  LogCapture& log() { return log_; }

  // The real delta each frame is stepped with.
  void SetFrameDelta(float seconds) { frameDelta_ = seconds; }
  float frameDelta() const { return frameDelta_; }

  void Step(int frames = 1);
  // Steps whole frames until at least this much real time has passed.
  void StepSeconds(float seconds);
  // Steps until the predicate holds (checked before each frame); false if it never did within
  // maxFrames.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600);

  // An active object in the active scene (or under parent).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Installs a build list of code-built scenes.
  void SetScenes(std::vector<std::string> names, World::SceneBuilder builder);

 private:
  LogCapture log_;  // outlives the world, so its teardown lines are captured too
  std::unique_ptr<World> world_;
  float frameDelta_ = kDefaultFrameDelta;
};

}  // namespace eng::test

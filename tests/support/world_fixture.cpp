/*
 * Owns the world a test runs in and advances it by whole frames of a fixed delta.
 */
#include "tests/support/world_fixture.h"

#include <cmath>

namespace eng::test {

WorldFixture::WorldFixture() : world_(std::make_unique<World>()) {}

WorldFixture::~WorldFixture() { world_.reset(); }

void WorldFixture::TearDown() { world_.reset(); }

void WorldFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(frameDelta_);
}

void WorldFixture::StepSeconds(float seconds) {
  // Rounding in the division could push an exact count such as 300 slightly above it, and ceil
  // would add a frame; the small subtraction absorbs that.
  Step(static_cast<int>(std::ceil(seconds / frameDelta_ - 1e-4f)));
}

bool WorldFixture::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    world_->Step(frameDelta_);
  }
  // Catches a condition that the last frame made true.
  return predicate();
}

GameObject& WorldFixture::CreateObject(std::string name, GameObject* parent) {
  return world_->CreateGameObject(std::move(name), parent ? &parent->transform() : nullptr);
}

void WorldFixture::SetScenes(std::vector<std::string> names, World::SceneBuilder builder) {
  world_->SetBuildScenes(std::move(names));
  world_->SetSceneBuilder(std::move(builder));
}

}  // namespace eng::test

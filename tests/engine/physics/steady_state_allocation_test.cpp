// Counts every heap allocation, ours and Bullet's, to hold the step and the caller-buffer queries
// to "nothing once warm".
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>

#include "tests/engine/physics/scene_test_util.h"
#include "tests/support/alloc_counter.h"

namespace eng::test {
namespace {

// Counts what goes through Bullet's own allocator, which the operator new count would miss.
std::atomic<long> gBulletAllocations{0};

// Bullet keeps its own allocator; count it as well as operator new.
void* CountedBulletAlloc(std::size_t size, int alignment) {
  ++gBulletAllocations;
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20 bytes
  // at 16 become 32.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}
void BulletFree(void* p) { std::free(p); }

// A running total since the program began, so only the difference between two readings means
// anything.
long Allocations() { return AllocationCount() + gBulletAllocations.load(); }

TEST(SteadyState, StepsAndBufferedQueriesAllocateNothing) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  btAlignedAllocSetCustomAligned(&CountedBulletAlloc, &BulletFree);
  {
    // The scene lives in an inner block so that it gives its memory back through BulletFree before
    // Bullet's default allocator returns below.
    PhysicsScene scene;
    StaticBox(scene, {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 200; ++i) {
      StaticBox(scene,
                {static_cast<float>(i % 20) * 8 - 80, 5, static_cast<float>(i / 20) * 8 - 40},
                {3, 10, 3});
    }
    StaticBox(scene, {0, 1, 0}, {10, 2, 10}, 0, true);
    std::array<BodyId, 60> bodies;
    for (int i = 0; i < 60; ++i) {
      bodies[static_cast<std::size_t>(i)] =
          DynamicBall(scene, {static_cast<float>(i % 10) - 5, 2 + static_cast<float>(i / 10), 1.5f})
              .body;
    }
    // Fixed arrays on the stack, so the results need no heap memory from the test itself.
    std::array<SceneHit, 16> hits;
    std::array<ColliderId, 32> found;
    // One frame pushes a ball in turn, steps, then runs the queries from one of seven origins.
    const auto frame = [&](int i) {
      scene.AddForce(bodies[static_cast<std::size_t>(i % 60)], {0, 1, 0}, ForceMode::Force);
      scene.Step(kDt);
      const Vec3 o{static_cast<float>(i % 7), 20, 0};
      scene.Raycast(o, {0, -1, 0}, 100, {});
      scene.RaycastAll(o, {0.1f, -1, 0.2f}, 100, {}, hits);
      scene.SphereCastAll(o, 0.3f, {0, -1, 0}, 100, {}, hits);
      scene.BoxCast(o, {0.3f, 0.3f, 0.3f}, {0, -1, 0}, Quat::identity, 100, {});
      scene.OverlapSphere({0, 1, 1.5f}, 4, {}, found);
      scene.OverlapBox({0, 1, 1.5f}, {3, 1, 3}, Quat::identity, {}, found);
      scene.CheckSphere({0, 1, 0}, 1, {});
    };
    for (int i = 0; i < 400; ++i) frame(i);  // warm: the balls settle, the buffers grow
    const long before = Allocations();
    // Counting restarts at 0, so the measured frames push balls and use origins that the warm-up
    // has already been through.
    for (int i = 0; i < 50; ++i) frame(i);
    EXPECT_EQ(Allocations() - before, 0);
  }
  btAlignedAllocSetCustomAligned(nullptr, nullptr);
}

}  // namespace
}  // namespace eng::test

// The hero's template as it ships, in the real city: every default view angle the moves ask for
// exists, and the web markers, the glider and the thrown crate can be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/root_motion_to_body.h"
#include "engine/data/templates.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_scene/mesh_renderer.h"
#include "game/player/air/air_zip.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_model.h"
#include "game/player/skills/sling_shot.h"
#include "game/player/skills/throw_spin.h"
#include "game/player/traversal/wing_gear.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

constexpr int kHighestDefaultAngleUsed = 2;  // the jump from a swing, the point jump, the slingshot

class ShippedHeroTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }
  CameraController& Rig() { return *hero->GetComponent<CameraController>(); }
};

TEST_F(ShippedHeroTest, EveryDefaultViewAngleTheMovesAskForExists) {
  CameraController& rig = Rig();
  ASSERT_GT(static_cast<int>(rig.cameraDefaultAngles.size()), kHighestDefaultAngleUsed);
  for (const eng::Ref<eng::Transform>& angle : rig.cameraDefaultAngles) {
    EXPECT_NE(angle.Get(), nullptr);
  }
}

TEST_F(ShippedHeroTest, TheWebMarkersGliderAndCrateCanBeSeen) {
  std::vector<SlingShot*> slings;
  hero->GetComponentsInChildren(slings, true);
  ASSERT_FALSE(slings.empty());
  for (const SlingShot* s : slings) {
    EXPECT_TRUE(eng::Templates::Exists(world(), s->zipPosPrefab.name())) << s->gameObject().name();
  }
  std::vector<AirZip*> zips;
  hero->GetComponentsInChildren(zips, true);
  EXPECT_EQ(zips.size(), 3u);
  for (const AirZip* z : zips) {
    EXPECT_TRUE(eng::Templates::Exists(world(), z->zipPosPrefab.name())) << z->gameObject().name();
  }
  const auto* data = hero->GetComponent<PlayerData>();
  ASSERT_NE(data, nullptr);
  for (const eng::Ref<PlayerModel>& m : data->models) {
    SCOPED_TRACE(m->gameObject().name());
    const eng::GameObject* glider = m->glider.Get();
    ASSERT_NE(glider, nullptr);
    EXPECT_NE(glider->GetComponent<eng::MeshRenderer>(), nullptr);
    const WingGear* gear = glider->GetComponent<WingGear>();
    ASSERT_NE(gear, nullptr);
    EXPECT_FALSE(gear->windTrails.empty());
    for (const eng::Ref<eng::GameObject>& trail : gear->windTrails) {
      ASSERT_NE(trail.Get(), nullptr);
      EXPECT_NE(trail->GetComponent<eng::TrailRenderer>(), nullptr);
    }
  }
  std::vector<ThrowSpin*> spins;
  hero->GetComponentsInChildren(spins, true);
  ASSERT_FALSE(spins.empty());
  eng::GameObject* crate =
      eng::Templates::Instantiate(world(), spins.front()->objectToThrowPrefab, {0, -50, 0}, {});
  ASSERT_NE(crate, nullptr);
  EXPECT_NE(crate->GetComponent<eng::MeshRenderer>(), nullptr);
  world().Destroy(*crate);
}

// A clip that moves the figure moves the hero: every model hands its root motion to the hero's
// body, so the figure never walks off the capsule it belongs to (and stays where it was put after
// a counter strike or a grab that moved it).
TEST_F(ShippedHeroTest, RootMotionMovesTheHerosBodyAndTheFigureStaysOnIt) {
  const auto* data = hero->GetComponent<PlayerData>();
  ASSERT_NE(data, nullptr);
  for (const eng::Ref<PlayerModel>& m : data->models) {
    SCOPED_TRACE(m->gameObject().name());
    ASSERT_NE(m->motionToRigidbody.Get(), nullptr);
    EXPECT_EQ(m->motionToRigidbody->body.Get(), body);
    EXPECT_EQ(&m->motionToRigidbody->gameObject(), &m->animator->gameObject());
  }
  PlayerModel* shown = data->selectedModel.Get();
  ASSERT_NE(shown, nullptr);
  eng::Animator& rig = *shown->animator.Get();
  ASSERT_EQ(rig.rootMotionSink(), shown->motionToRigidbody.Get());
  const eng::Vec3 figure = rig.transform().localPosition();
  const eng::Vec3 before = body->position();
  const eng::Vec3 step = rig.transform().rotation() * eng::Vec3{0, 0, 0.5f};
  rig.SetApplyRootMotion(true);
  rig.ApplyRootMotion({0, 0, 0.5f}, 1.0f / 60);
  rig.SetApplyRootMotion(false);
  const eng::Vec3 moved = body->position() - before;
  EXPECT_NEAR(moved.x, step.x, 1e-4f);
  EXPECT_NEAR(moved.z, step.z, 1e-4f);
  const eng::Vec3 after = rig.transform().localPosition();
  EXPECT_NEAR(after.x, figure.x, 1e-5f);
  EXPECT_NEAR(after.y, figure.y, 1e-5f);
  EXPECT_NEAR(after.z, figure.z, 1e-5f);
}

}  // namespace
}  // namespace game::test

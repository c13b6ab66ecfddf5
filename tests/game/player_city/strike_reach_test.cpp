// Every strike of the shipped hero reaches where he faces: whichever way he has turned, an enemy
// standing a metre in front of him is inside each of his attacks' volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/hit_box.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

class StrikeReachTest : public CityHeroFixture {
 protected:
  // Each message gathered in failures becomes a test failure before the base fixture is torn down.
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }
};

TEST_F(StrikeReachTest, EveryAttackVolumeReachesAnEnemyInFrontWhicheverWayTheHeroFaces) {
  const CityBuilding* roof = FindWideRoof(12, 10);
  ASSERT_NE(roof, nullptr);
  auto* hub = dynamic_cast<CombatManager*>(fsm->CombatHub());
  ASSERT_NE(hub, nullptr);
  // Finds the lowest layer in the hub's mask: for a mask of 1 << 9 the loop stops at 9. An empty
  // mask runs it to 32, which the assert below rejects.
  int enemyLayer = 0;
  while (enemyLayer < 32 && !hub->enemyLayer.Contains(enemyLayer)) ++enemyLayer;
  ASSERT_LT(enemyLayer, 32) << "the combat hub strikes no layer";
  std::vector<HitBox*> volumes;
  hero->GetComponentsInChildren(volumes, true);
  // An empty list would let the loops below pass with nothing checked.
  ASSERT_GE(volumes.size(), 10u);
  const eng::Transform* model = hero->transform().Find("Model");
  ASSERT_NE(model, nullptr);

  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE("facing " + std::to_string(static_cast<int>(yaw)));
    PlaceHero({roof->x, roof->height + 1, roof->z}, yaw);
    // Read after PlaceHero, since the direction changes with each yaw.
    const eng::Vec3 ahead = model->forward();
    eng::GameObject& enemy = CreateObject("Enemy");
    enemy.SetLayer(enemyLayer);
    // Dropping y keeps the enemy level with the hero: a model facing along +x puts it 1 m further
    // on x at the same height.
    enemy.transform().SetPosition(HeroPosition() + eng::Vec3{ahead.x, 0, ahead.z} * 1.0f);
    // Hides the fixture's own body within this loop.
    auto& body = enemy.AddComponent<eng::CapsuleCollider>();
    body.SetRadius(0.4f);
    body.SetHeight(1.8f);
    Step();
    std::vector<eng::Collider*> found;
    for (HitBox* volume : volumes) {
      volume->CheckForHit(hub->enemyLayer, found);
      // Looks for this very collider, so another hit on the enemy layer does not count, and a miss
      // still lets the remaining volumes be tried.
      EXPECT_NE(std::find(found.begin(), found.end(), &body), found.end())
          << volume->gameObject().transform().parent()->gameObject().name()
          << " misses the enemy in front";
    }
    // Gone before the next yaw, so these enemies never stand around the hero together.
    world().DestroyImmediate(enemy);
  }
}

}  // namespace
}  // namespace game::test

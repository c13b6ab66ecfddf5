// The view eases back behind the hero, wherever he has turned: on a wide roof of the real city he
// runs a few steps one way, stops, and the view, left alone, comes round to look where he faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/player/player/player_manager.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

class ViewResetTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }

  // The flat way (x, z) the view looks and the hero's model faces.
  static eng::Vec2 Flat(const eng::Vec3& v) { return eng::Vec2{v.x, v.z}.Normalized(); }
  eng::Vec2 ViewWay() { return Flat(eng::Camera::main(world())->transform().forward()); }
  eng::Vec2 ModelWay() const { return Flat(hero->transform().Find("Model")->forward()); }
};

TEST_F(ViewResetTest, LeftAloneTheViewComesRoundBehindTheWayTheHeroFaces) {
  // A roof with room to run a few steps every way from its middle.
  const CityBuilding* roof = FindWideRoof(24, 10);
  ASSERT_NE(roof, nullptr) << "the city has no roof of 24 by 24 m";
  struct Case {
    const char* name;
    eng::Vec2 way;  // world x, z
  };
  const Case cases[] = {
      {"a half turn", {0, -1}},
      {"a quarter turn right", {1, 0}},
      {"a quarter turn left", {-1, 0}},
      {"straight on", {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceHero({roof->x, roof->height + 1, roof->z}, 0);
    ASSERT_NE(eng::Camera::main(world()), nullptr);
    Run({"turn and run", 0.6f, {.toward = c.way}});
    Run({"stand", 3, {}});
    const eng::Vec2 faces = ModelWay();
    EXPECT_GT(faces.x * c.way.x + faces.y * c.way.y, 0.95f)
        << "he does not face the way he ran: " << faces.x << ", " << faces.y;
    const eng::Vec2 looks = ViewWay();
    EXPECT_GT(looks.x * faces.x + looks.y * faces.y, 0.95f)
        << "the view looks along " << looks.x << ", " << looks.y << " with the hero facing "
        << faces.x << ", " << faces.y;
  }
}

}  // namespace
}  // namespace game::test

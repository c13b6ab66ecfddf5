/*
 * Builds the world the shot tests run in: a 0.02 s frame, physics, and a temporary directory of
 * templates written before the template loader is pointed at it. Tests then place walls and fire
 * either pooled shots made from those templates or loose ones made by Shot.
 */
#include "tests/game/player_projectiles/shot_fixture.h"

#include "engine/core/world.h"

namespace game::test {

namespace {
// A spark that marks where a shot was removed, a shot that leaves one, and a blast with its
// burst effect below it.
constexpr const char* kSpark = R"({ "name": "Spark" })";
// At 0.02 s a frame this shot moves 1 m per frame and lives for 50 frames.
constexpr const char* kShot = R"({
  "name": "Shot",
  "components": [ { "type": "Game.Projectiles",
                    "fields": { "damage": 7, "speed": 50, "lifeTime": 1,
                                "hitEffect": { "template": "Spark" } } } ]
})";
constexpr const char* kPlainShot = R"({
  "name": "PlainShot",
  "components": [ { "type": "Game.Projectiles",
                    "fields": { "damage": 3, "speed": 40, "lifeTime": 0.25 } } ]
})";
// The effect field finds the child by its id, "burst", not by its name, and the child starts
// inactive so that a test can see when it is switched on.
constexpr const char* kBlast = R"({
  "name": "Blast",
  "components": [ { "type": "Game.PressureBlast",
                    "fields": { "damage": 30, "speed": 50, "lifeTime": 2,
                                "effect": { "object": "burst" },
                                "hitEffect": { "template": "Spark" } } } ],
  "children": [ { "name": "Burst", "id": "burst", "active": false } ]
})";
}  // namespace

ShotFixture::ShotFixture() {
  SetFrameDelta(0.02f);
  world().Service<eng::PhysicsSystem>();
  data.Write("templates/Spark.json", kSpark);
  data.Write("templates/Shot.json", kShot);
  data.Write("templates/PlainShot.json", kPlainShot);
  data.Write("templates/Blast.json", kBlast);
  eng::Templates::SetDataDir(world(), data.path());
}

ShotFixture::~ShotFixture() = default;

eng::GameObject& ShotFixture::Wall(const std::string& name, float z, float thickness) {
  eng::GameObject& wall = CreateObject(name);
  wall.transform().SetPosition({0, 0, z});
  // The box is centred on z: at 0.5 with the default thickness it covers 0.475 to 0.525.
  wall.AddComponent<eng::BoxCollider>().SetSize({4, 4, thickness});
  return wall;
}

Projectiles& ShotFixture::Shot(const eng::Vec3& at, float speed, float lifeTime) {
  eng::GameObject& object = CreateObject("Shot");
  object.transform().SetPosition(at);
  Projectiles& shot = object.AddComponent<Projectiles>();
  shot.speed = speed;
  shot.lifeTime = lifeTime;
  // Differs from the damage in the templates, so a recorded hit tells a loose shot from a pooled
  // one.
  shot.damage = 12;
  shot.targetLayers = eng::Physics::AllLayers;
  return shot;
}

int ShotFixture::CountNamed(const std::string& name) {
  int count = 0;
  for (const eng::GameObject* root : world().activeScene().roots()) {
    // Looks at active root objects alone, so an inactive one or one parented to something else is
    // not counted.
    count += root->name() == name && root->activeInHierarchy();
  }
  return count;
}

}  // namespace game::test

// The registered base is Damageble itself; the Recording template in between is left out.
SF_REGISTER(game::test::EnemyVictim, "Test.EnemyVictim", SF_BASES(game::Damageble));
SF_REGISTER(game::test::HeroVictim, "Test.HeroVictim", SF_BASES(game::PlayerManager));

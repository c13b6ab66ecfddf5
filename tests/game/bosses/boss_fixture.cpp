/*
 * Builds the yard in which the boss tests run. SetUp extends the combat rig with a hero that
 * records hits, the boss bar list reached through the scene references, and a main camera, then
 * steps once so that all of it has started. A boss is made in three stages: BossObject gives the
 * body and grab volume, AddBoss adds the boss component, and Finish sets its numbers and starts a
 * behaviour tree. The parsed graphs stay in graphs_, which lasts beyond TearDown, so they outlive
 * the trees that use them.
 */
#include "tests/game/bosses/boss_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game::test {

// Holds the entries without the enclosing brackets, because Finish pastes them between "[" and
// "]". A comma after the last one would make the JSON invalid.
const char* const kBossVariables = R"(
    {"name": "hit", "type": "bool"}, {"name": "knockBackType", "type": "Game.KnockBackType"},
    {"name": "hitInfo", "type": "Game.HitInfo"}, {"name": "webbed", "type": "bool"},
    {"name": "electrocuted", "type": "bool"}, {"name": "dodged", "type": "bool"},
    {"name": "attackCooldown", "type": "float"}, {"name": "missed", "type": "bool"},
    {"name": "zedavOdiGrabbed", "type": "bool"}, {"name": "zavozGrabbed", "type": "bool"},
    {"name": "IntroCutscene", "type": "bool"},
    {"name": "target", "type": "Game.Damageble", "property": "currentTarget"},
    {"name": "targetTransform", "type": "Eng.Transform", "property": "targetTransform"},
    {"name": "animancer", "type": "Eng.AnimationPlayer", "property": "animancer"})";

void BossFixture::SetUp() {
  eng::Layers::Set(world(), 10, "NoPhysicInteractions");
  eng::Layers::Set(world(), kWallLayer, "Wall");
  eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
  BuildShippedHero();
  root->SetLayer(kPlayerLayer);
  // A kinematic body is not moved by gravity or contacts, so the hero stays where PlaceHero puts
  // him.
  root->GetComponent<eng::Rigidbody>()->SetKinematic(true);
  heroBody = &root->AddComponent<RecordingHero>();
  heroBody->health = health;
  heroBody->overrideHealth = 100;
  fsm->currentState = idle;

  eng::GameObject& refsObject = CreateObject("refs");
  SceneReferences& refs = refsObject.AddComponent<SceneReferences>();
  eng::GameObject& shell = CreateObject("shell");
  SceneUIManager& ui = shell.AddComponent<SceneUIManager>();
  bars = &shell.AddComponent<BossMissionUI>();
  bars->bossHealth = eng::Templates::Find(world(), "BossHealthBar");
  bars->box = &CreateObject("box", &shell).transform();
  ui.bossMissionUI = bars;
  refs.sceneUIManager = &ui;

  eng::GameObject& eye = CreateObject("camera");
  eye.SetTag(std::string(eng::Camera::kMainCameraTag));
  camera = &eye.AddComponent<eng::Camera>();
  Step();
}

void BossFixture::TearDown() { CombatRigFixture::TearDown(); }

// Moves the transform and the rigid body together, so the two do not disagree about where the hero
// is.
void BossFixture::PlaceHero(const eng::Vec3& at) {
  root->transform().SetPosition(at);
  root->GetComponent<eng::Rigidbody>()->SetPosition(at);
}

// Health, collider and grab volume are all there before AddBoss adds the boss component, so it can
// find them from its first moment.
eng::GameObject& BossFixture::BossObject(const eng::Vec3& at) {
  eng::GameObject& o = CreateObject("boss");
  o.SetLayer(kEnemyLayer);
  o.transform().SetPosition(at);
  o.AddComponent<Health>();
  o.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
  eng::GameObject& grab = CreateObject("grabVolume", &o);
  // With the scale of 2 the volume reaches from 2 m to 4 m ahead of the boss and from the floor to
  // 2 m up. As a child it turns with the boss.
  grab.transform().SetPosition(at + eng::Vec3{0, 1, 3});
  grab.transform().SetLocalScale({2, 2, 2});
  grab.AddComponent<HitBox>().hitBoxes.emplace_back(&grab.transform());
  return o;
}

// With no root given, the tree only waits, so nothing but the test's own calls makes the boss act.
void BossFixture::Finish(EnemyBase& boss, const std::string& graphRoot) {
  boss.overrideHealth = 300;
  boss.overrideDamage = 30;
  boss.groupID = 1;
  // Other enemies are included because bosses also fight and grab them.
  boss.targetDetectionLayer = eng::LayerMask{(1u << kPlayerLayer) | (1u << kEnemyLayer)};
  const std::string rootJson =
      graphRoot.empty() ? R"({"type": "Bt.Wait", "params": {"waitTime": 1000}})" : graphRoot;
  // The graph is put together as text and parsed for each boss, so no two bosses share one.
  graphs_.push_back(eng::bt::ParseGraph(
      world().data(),
      nlohmann::json::parse(
          std::string(R"({"name": "B", "agent": "Game.EnemyBase", "variables": [)") +
          kBossVariables + R"(], "root": )" + rootJson + "}"),
      "data/graphs/b.json"));
  auto& owner = boss.gameObject().AddComponent<eng::bt::BehaviourTreeOwner>();
  owner.SetGraph(*graphs_.back());
}

void BossFixture::AddWall(const eng::Vec3& centre, const eng::Vec3& size) {
  eng::GameObject& wall = CreateObject("wall");
  wall.SetLayer(kWallLayer);
  wall.transform().SetPosition(centre);
  wall.AddComponent<eng::BoxCollider>().SetSize(size);
}

}  // namespace game::test

SF_REGISTER(game::test::RecordingHero, "Test.RecordingHero", SF_BASES(game::Damageble));

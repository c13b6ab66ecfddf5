/*
 * Builds the scene, the enemy data and the scheduler that the mission tests share. SetUp writes
 * the enemy templates to a temporary data folder before naming that folder to the world, then
 * wires the scene singletons, the hero and an inactive template holder together by hand. A test
 * adds its mission under that holder and calls Launch, which stores the progress, starts the
 * scheduler and collects its results in the fixture. Group tests then use Defeat to kill a whole
 * group and let its ending play out.
 */
#include "tests/game/missions/mission_fixture.h"

#include "engine/core/layers.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "game/player/player/player_spawner.h"
#include "tests/game/missions/fake_dialogue_box.h"

namespace game::test {

namespace {

// The health field points back at the object's own id, so it resolves to the Health beside it;
// KillAll reaches the enemy's health through this link.
constexpr const char* kGrunt = R"({
  "id": "root",
  "components": [
    { "type": "Game.Health" },
    { "type": "Game.EnemyBase", "fields": { "health": { "component": "root" } } }
  ]
})";

constexpr const char* kGang = R"({
  "components": [ { "type": "Game.EnemiesGroup",
                    "fields": { "delayTime": 0, "randomizeSpawnPoint": false } } ]
})";

}  // namespace

void MissionFixture::SetUp() {
  eng::Layers::Set(world(), 9, "Enemy");
  eng::Layers::Set(world(), 10, "NoPhysicInteractions");
  dir.Write("templates/Grunt.json", kGrunt);
  dir.Write("templates/Gang.json", kGang);
  eng::Templates::SetDataDir(world(), dir.path());
  eng::Prefs::DeleteAll(world());
  // Both data sets use the same template, layer and health, so a boss here differs from a grunt
  // only in its tag.
  for (EnemyBaseSO* data : {&grunt, &boss}) {
    data->objectPrefab = eng::TemplateRef("Grunt");
    data->objectName = "Grunt";
    data->layer = DamagebleLayers::Enemy;
    data->baseHealth = 50;
  }
  boss.enemyTag = "RevaVoz";

  eng::GameObject& scene = CreateObject("Scene");
  time = &scene.AddComponent<TimeManager>();
  input = &scene.AddComponent<InputManager>();
  refs = &scene.AddComponent<SceneReferences>();
  ui = &scene.AddComponent<SceneUIManager>();
  hud = &CreateObject("HUD");
  hudGroup = &hud->AddComponent<eng::CanvasGroup>();
  ui->inGameUI = hud;
  clock = &CreateObject("Clock");
  clockText = &clock->AddComponent<eng::Text>();
  ui->clockBar = clock;
  ui->clockText = clockText;
  black = &CreateObject("BlackPanel").AddComponent<eng::CanvasGroup>();
  black->SetAlpha(0);
  ui->blackPanel = black;
  refs->sceneUIManager = ui;

  hero = &CreateObject("Hero");
  hero->SetTag("Player");
  heroHealth = &hero->AddComponent<Health>();
  heroHealth->maxHealth = heroHealth->health = 100;
  player = &hero->AddComponent<PlayerManager>();
  player->health = heroHealth;
  eng::GameObject& spawnerObject = CreateObject("Spawner");
  spawnerObject.SetActive(false);  // the hero is made here, not spawned
  PlayerSpawner& spawner = spawnerObject.AddComponent<PlayerSpawner>();
  spawner.player = player;
  refs->playerSpawner = &spawner;
  HeroAt({200, 0, 0});

  templates = &CreateObject("Templates");
  // Missions built under an inactive parent stay asleep, so a template can be filled in at leisure
  // and does not play by itself.
  templates->SetActive(false);
}

void MissionFixture::TearDown() { WorldFixture::TearDown(); }

EnemyPreset MissionFixture::Preset(int groupID) {
  EnemyPreset p;
  p.enemyData = &grunt;
  p.groupID = groupID;
  return p;
}

EnemyPreset MissionFixture::BossPreset() {
  EnemyPreset p;
  p.enemyData = &boss;
  p.groupID = 2;
  return p;
}

// The stored progress must be written before the scheduler starts, as it reads its place in the
// story from there. The object stays inactive until its list and callback are set.
MissionManager& MissionFixture::Launch(Mission& story, int loop, int index) {
  eng::Prefs::SetInt(world(), MissionManager::kMissionLoopKey, loop);
  eng::Prefs::SetInt(world(), MissionManager::kMissionIndexKey, index);
  eng::GameObject& object = CreateObject("MissionManager");
  object.SetActive(false);
  MissionManager& m = object.AddComponent<MissionManager>();
  m.mainMissions = {&story};
  m.missionComplete.Add([this](const MissionResult& r) { results.push_back(r); });
  refs->missionManager = &m;
  scheduler = &m;
  m.SwitchOn();
  Step();
  return m;
}

void MissionFixture::KillAll(EnemiesGroup& g) {
  for (const eng::Ref<EnemyBase>& e : g.enemies) {
    // An enemy already destroyed reads as null and is skipped. The damage is far above the base
    // health of 50, so one hit is enough.
    if (EnemyBase* enemy = e.Get()) enemy->health->ReduceHealth(100000);
  }
}

// The group can be destroyed while the world steps, so it is held by a Ref and looked up again
// after the wait.
void MissionFixture::Defeat(EnemiesGroup& g) {
  const eng::Ref<EnemiesGroup> group = &g;
  RunUntil([&] { return !group.Get() || group->allSpawned(); }, 600);
  if (EnemiesGroup* still = group.Get()) KillAll(*still);
  StepSeconds(3.2f);
}

bool MissionFixture::AnyEnemyLeft() { return world().FindFirstOfType<EnemyBase>(true) != nullptr; }

}  // namespace game::test

SF_REGISTER(game::test::FakeDialogueBox, "Test.FakeDialogueBox", SF_BASES(eng::Component));

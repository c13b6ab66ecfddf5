/*
 * Builds the bare world that the UI tests share: cleared prefs and service statics, a root object
 * with the scene's components, a HUD canvas and a user. SetUp wires the references and then runs
 * the first frame; panels and a hero are added later on demand. Panel hangs a template under the
 * canvas and Child walks down by name, and both throw when a name is not found.
 */
#include "tests/game/ui/ui_fixture.h"

#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/assets/level_exp_config.h"

namespace game::test {

void UiFixture::SetUp() {
  eng::Prefs::DeleteAll(world());
  quarlo::ServiceLocator::ResetStatics(world());
  eng::Assets::SetDataDir(world(), SF_TEST_DATA_DIR);
  eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
  SetLocalTime("2026-12-27T10:00:00");

  eng::GameObject& root = CreateObject("SceneReferences");
  refs = &root.AddComponent<SceneReferences>();
  config = &root.AddComponent<GameConfig>();
  time = &root.AddComponent<TimeManager>();
  refs->gameConfig = config;
  refs->achievementObserver = &root.AddComponent<AchievementObserver>();

  canvas = &CreateObject("HUD");
  canvas->AddComponent<eng::RectTransform>();
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::CanvasRaycaster>();
  shell = &canvas->AddComponent<SceneUIManager>();
  refs->sceneUIManager = shell;

  eng::GameObject& userObject = CreateObject("UserData");
  // The user is off until its level table is set and the scene refers to it, so it wakes with both
  // in place.
  userObject.SetActive(false);
  user = &userObject.AddComponent<UserData>();
  user->levelExpConfig = eng::Assets::Load<LevelExpConfig>(world(), "PlayerLevelExp");
  refs->userData = user;
  userObject.SetActive(true);
  Step();
}

void UiFixture::TearDown() { WorldFixture::TearDown(); }

void UiFixture::SetLocalTime(const std::string& iso) {
  platform::ServiceHub& hub = platform::ServiceHub::Of(world());
  platform::ServiceScenario scenario =
      platform::ParseServiceScenario({{"local_time", iso}}, "test");
  // The clock runs on from the scenario's time by the services' own seconds: take those off.
  const platform::LocalDateTime wanted = *scenario.localTime;
  hub.SetScenario(scenario);
  // If 10:00:00 is wanted and the clock already reads 10:00:07, the drift is 7. The scenario is
  // then set to 09:59:53, and the seven seconds bring the clock to the wanted time.
  const long long drift = platform::SecondsBetween(wanted, hub.localNow());
  scenario.localTime = platform::AddSeconds(wanted, -drift);
  hub.SetScenario(scenario);
}

eng::GameObject& UiFixture::Panel(const std::string& templateName) {
  eng::GameObject* made = eng::Templates::Instantiate(world(), templateName, eng::Vec3{},
                                                      eng::Quat::identity, &canvas->transform());
  if (!made) throw std::runtime_error("no shipped template " + templateName);
  return *made;
}

void UiFixture::MakeHero(bool spawned) {
  eng::GameObject& spawnerObject = CreateObject("spawner");
  spawnerObject.SetActive(false);  // no spawning: the hero is made here
  spawner = &spawnerObject.AddComponent<PlayerSpawner>();
  refs->playerSpawner = spawner;
  eng::GameObject& heroObject = CreateObject("hero");
  heroObject.SetActive(false);
  heroHealth = &heroObject.AddComponent<Health>();
  hero = &heroObject.AddComponent<PlayerManager>();
  hero->health = heroHealth;
  hero->groupID = 1;
  hero->SetEnabled(false);
  // Without this the hero exists but the spawner does not have it, which is how a scene looks
  // before the spawn.
  if (spawned) spawner->player = hero;
}

eng::GameObject& UiFixture::Child(eng::GameObject& root, const std::string& path) {
  eng::Transform* at = &root.transform();
  std::size_t from = 0;
  // For "A/B" the first round takes "A" and moves on to index 2, and the second finds no slash,
  // takes "B" and ends. An empty path or a slash at the end looks for a child with an empty name.
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? slash : slash - from);
    eng::Transform* next = nullptr;
    for (eng::Transform* child : at->children()) {
      // The loop does not stop at a match, so among children of the same name the last one is
      // taken.
      if (child->gameObject().name() == name) next = child;
    }
    if (!next) throw std::runtime_error("no object " + name + " on the path " + path);
    at = next;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return at->gameObject();
}

}  // namespace game::test

SF_REGISTER(game::test::FakeAds, "Test.UiFakeAds", SF_BASES(), SF_INTERFACES(quarlo::IAdService));
SF_REGISTER(game::test::HeldAds, "Test.HeldAds", SF_BASES(), SF_INTERFACES(quarlo::IAdService));

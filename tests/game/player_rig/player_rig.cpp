/*
 * Builds heroes for state machine tests in two ways: a bare root with only health, or a root whose
 * capsule, body and health are read from the game's template file. Both paths end in AddStates,
 * which hangs the journaled states under the root and enters them in the catalogue that the
 * controller looks them up in. No current state is chosen here, so a test or derived fixture must
 * do that. A missing file or component throws, so a broken template fails loudly.
 */
#include "tests/game/player_rig/player_rig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/object_tree_builder.h"
#include "engine/physics/capsule_collider.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game::test {

namespace {

// Built once on first use and kept for the whole run, so the returned reference stays valid.
const std::string& HeroTemplatePath() {
  static const std::string path =
      std::string(SF_TEST_SOURCE_DIR) + "/data/templates/player/Player.json";
  return path;
}

// Parses the file anew on each call. The stream is checked first, so a wrong path gives an error
// naming the file instead of a parse error on empty input.
nlohmann::json LoadHeroTemplate() {
  std::ifstream in(HeroTemplatePath());
  if (!in) throw std::runtime_error("cannot open " + HeroTemplatePath());
  return nlohmann::json::parse(in);
}

// Returns the first match as a reference into hero, so the result must not outlive that document
// unless it is copied.
const nlohmann::json& RootComponent(const nlohmann::json& hero, const std::string& type) {
  for (const nlohmann::json& c : hero.at("components")) {
    if (c.at("type") == type) return c;
  }
  throw std::runtime_error(HeroTemplatePath() + " has no " + type + " on its root");
}

}  // namespace

void PlayerRigFixture::BuildHero(bool withForwardDive) {
  root = &CreateObject("hero");
  health = &root->AddComponent<Health>();
  health->maxHealth = 100;
  health->health = 100;
  AddStates(withForwardDive);
}

// The node is assembled by hand from three components, leaving out the rest of the template and
// its children.
eng::GameObject& BuildShippedHeroRoot(eng::World& world) {
  const nlohmann::json hero = LoadHeroTemplate();
  nlohmann::json node = {{"name", "hero"}, {"components", nlohmann::json::array()}};
  for (const char* type : {"Eng.CapsuleCollider", "Eng.Rigidbody", "Game.Health"}) {
    // The push copies the component, so node does not depend on hero afterwards.
    node["components"].push_back(RootComponent(hero, type));
  }
  eng::ObjectTreeBuilder builder(world, HeroTemplatePath());
  eng::GameObject& root = builder.BuildRoot(node, nullptr, "hero");
  builder.Finish();
  world.AwakeTree(root);
  // The health values are overwritten after the tree is awake, so the template's own numbers
  // cannot change what the damage tests count on.
  Health* health = root.GetComponent<Health>();
  health->maxHealth = 100;
  health->health = 100;
  return root;
}

eng::Rigidbody& PlayerRigFixture::BuildShippedHero(bool withForwardDive) {
  root = &BuildShippedHeroRoot(world());
  health = root->GetComponent<Health>();
  AddStates(withForwardDive);
  return *root->GetComponent<eng::Rigidbody>();
}

float PlayerRigFixture::ShippedPlayerHeight() {
  // The lookup result is a temporary's element, but it is converted to float before the parsed
  // document is destroyed.
  return RootComponent(LoadHeroTemplate(), "Game.PlayerData").at("fields").at("playerHeight");
}

// A bare root from BuildHero has no capsule, so this throws for it, as it does before any hero is
// built.
float PlayerRigFixture::StandingHeight() const {
  const auto* capsule = root ? root->GetComponent<eng::CapsuleCollider>() : nullptr;
  if (!capsule) throw std::logic_error("the hero has no capsule");
  // The bottom lies half the height below the centre: with height 2 and a centre at y 0.25, the
  // root stands 1 - 0.25 = 0.75 above the floor.
  return capsule->height() * 0.5f - capsule->center().y;
}

HintBoard& PlayerRigFixture::AddHintBoard(SceneReferences& refs) {
  eng::GameObject& shell = CreateObject("shell");
  SceneUIManager& ui = shell.AddComponent<SceneUIManager>();
  HintBoard& board = shell.AddComponent<HintBoard>();
  board.glide = &CreateObject("glideHint");
  board.waterSlide = &CreateObject("waterSlideHint");
  // Both hints start off, so a test that finds one active knows a move switched it on.
  board.glide->SetActive(false);
  board.waterSlide->SetActive(false);
  ui.tutorialManager = &board;
  refs.sceneUIManager = &ui;
  return board;
}

// Root must exist already. The catalogue is linked to the controller first, then each state is
// created and entered under its own slot.
void PlayerRigFixture::AddStates(bool withForwardDive) {
  states = &root->AddComponent<StatesRef>();
  fsm = &root->AddComponent<StateMachineController>();
  fsm->stateRef = states;
  walk = &AddState<TestState>("walk");
  idle = &AddState<TestState>("idle");
  glide = &AddState<TestState>("glide");
  staggerLayered = &AddState<TestState>("staggerLayered");
  stagger = &AddState<TestHitState>("stagger");
  knockDown = &AddState<TestHitState>("knockDown");
  dead = &AddState<TestHitState>("dead");
  swimming = &AddState<TestWaterState>("swimming");
  waterSkating = &AddState<TestWaterState>("waterSkating");
  states->walk = walk;
  states->skitterIdle = idle;
  states->glide = glide;
  states->staggerLayered = staggerLayered;
  states->stagger = stagger;
  states->knockDown = knockDown;
  states->dead = dead;
  states->swimming = swimming;
  states->waterSkating = waterSkating;
  // Without the dive both the member and the catalogue slot are left unassigned, which lets tests
  // cover a hero lacking that move.
  if (withForwardDive) {
    forwardDive = &AddState<TestState>("forwardDive");
    states->forwardDive = forwardDive;
  }
}

}  // namespace game::test

SF_REGISTER(game::test::HintBoard, "Test.HintBoard", SF_BASES(eng::Component));
SF_REGISTER(game::test::FakeHub, "Test.FakeCombatHub", SF_BASES(eng::Component));
SF_REGISTER(game::test::TestState, "Test.HeroState", SF_BASES(game::PlayerStateBase));
SF_REGISTER(game::test::TestHitState, "Test.HeroHitState", SF_BASES(game::HitReactionState));
SF_REGISTER(game::test::TestWaterState, "Test.HeroWaterState", SF_BASES(game::PlayerStateBase));
SF_OPERATIONS(game::test::TestState, eng::Component, eng::op("Ping", &game::test::TestState::Ping))

// The hero's template as the game loads it: a real state in every catalogue entry, the mass the
// game's impulses are meant for, and web lines whose copies carry their own ropes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"
#include "game/player/web/web_multi_line.h"

namespace app {
namespace {

class PlayerTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::InstallData(world, SF_TEST_DATA_DIR);
    hero = eng::Templates::Instantiate(world, "Player", eng::Vec3{0, 50, 0}, eng::Quat::identity);
    ASSERT_NE(hero, nullptr);
  }

  eng::LogCapture log;
  eng::World world;
  eng::GameObject* hero = nullptr;
};

TEST_F(PlayerTemplateTest, EveryCatalogueEntryIsARealStateAndTheHeroWeighsOne) {
  const game::StatesRef* states = hero->GetComponent<game::StatesRef>();
  ASSERT_NE(states, nullptr);
  // Every field of the catalogue, by the same list the data loads through.
  int fields = 0;
  auto check = [&](const char* name, const auto& ref) {
    ++fields;
    const game::PlayerStateBase* state = ref.Get();
    ASSERT_NE(state, nullptr) << name;
    // The car-riding state comes with the car chase; until then its entry holds the bare base.
    if (std::string_view(name) == "carAction") return;
    EXPECT_NE(state->Type()->fullName, "Game.PlayerStateBase") << name << " is a placeholder";
  };
  const_cast<game::StatesRef*>(states)->Fields(check);
  EXPECT_GT(fields, 40);
  const eng::Rigidbody* body = hero->GetComponent<eng::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 1);
  const game::StateMachineController* fsm = hero->GetComponent<game::StateMachineController>();
  ASSERT_NE(fsm, nullptr);
  EXPECT_NE(fsm->CombatHub(), nullptr);
  EXPECT_NE(fsm->GetSFXManager(), nullptr);
}

// The hero's effects as they ship: a trail on each hand, and every burst a template that plays.
TEST_F(PlayerTemplateTest, TheHerosEffectsAreWiredInItsTemplate) {
  world.Step(1.0f / 60);  // the effects find the hands at their start
  game::VFXManager* vfx = hero->GetComponent<game::VFXManager>();
  ASSERT_NE(vfx, nullptr);
  ASSERT_EQ(vfx->handTrails().size(), 2u);
  for (const auto& trail : vfx->handTrails()) {
    ASSERT_NE(trail.Get(), nullptr);
    EXPECT_NE(trail->GetComponentInChildren<eng::TrailRenderer>(true), nullptr);
  }
  const eng::Vec3 at{0, 50, 2};
  for (eng::GameObject* burst :
       {vfx->SpawnHitParticle(at), vfx->SpawnPointJump(at), vfx->SpawnSpecial(at)}) {
    ASSERT_NE(burst, nullptr);
    const eng::ParticleSystem* particles = burst->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(particles, nullptr) << burst->name();
    EXPECT_TRUE(particles->isPlaying()) << burst->name();
  }
}

// The game scene's hit sparks name templates that exist and play.
TEST_F(PlayerTemplateTest, TheGameScenesHitSparksAreTemplatesThatPlay) {
  std::ifstream in(std::filesystem::path(SF_TEST_DATA_DIR) / "scenes" / "game.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::vector<std::string> sparks;
  for (const nlohmann::json& object : scene["objects"]) {
    for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
      if (c["type"] != "Game.EffectsManager") continue;
      for (const nlohmann::json& t : c["fields"]["hitParticles"]) sparks.push_back(t["template"]);
    }
  }
  ASSERT_FALSE(sparks.empty());
  for (const std::string& name : sparks) {
    eng::GameObject* spark =
        eng::Templates::Instantiate(world, name, eng::Vec3{}, eng::Quat::identity);
    ASSERT_NE(spark, nullptr) << name;
    const eng::ParticleSystem* particles = spark->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(particles, nullptr) << name;
    EXPECT_TRUE(particles->isPlaying()) << name;
  }
}

// A swing shoots a copy of the shown model's swing web and destroys it at the end: a copy whose
// ropes were the template's own would leave those drawn in the sky for good.
TEST_F(PlayerTemplateTest, ASwingWebCopyCarriesAndTakesAwayItsOwnRopes) {
  const game::PlayerData* data = hero->GetComponent<game::PlayerData>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->modelCount(), 4);
  for (const eng::Ref<game::PlayerModel>& model : data->models) {
    ASSERT_TRUE(model);
    SCOPED_TRACE(model->gameObject().name());
    eng::Component* web = model->swingWeb.Get();
    ASSERT_NE(web, nullptr);
    eng::GameObject& copy =
        eng::Templates::Instantiate(web->gameObject(), eng::Vec3::zero, eng::Quat::identity);
    const auto* line = copy.GetComponent<game::WebMultiLine>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->webList.size(), 2u);
    for (const eng::Ref<game::ZippingRope>& rope : line->webList) {
      ASSERT_TRUE(rope);
      EXPECT_TRUE(rope->transform().IsChildOf(copy.transform()));
    }
    world.Destroy(copy);
  }
}

}  // namespace
}  // namespace app

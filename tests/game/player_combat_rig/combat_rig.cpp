/*
 * Builds what the combat tests share: clip tables read from the game's data, enemy objects with
 * health and a body, box volumes for attacks, and a clean entry into a state.
 */
#include "tests/game/player_combat_rig/combat_rig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/data_set.h"
#include "engine/core/layers.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/physics/box_collider.h"
#include "game/player/damage/health.h"

namespace game::test {

// Reads the fields first and runs OnLoaded after them. A file that cannot be opened throws here,
// as do malformed JSON or a missing "fields" entry, so a test stops instead of running on an empty
// table.
std::unique_ptr<eng::ClipTable> LoadShippedClips(const std::string& asset,
                                                 const std::string& name) {
  const std::string path = std::string(SF_TEST_SOURCE_DIR) + "/data/assets/" + asset;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  const nlohmann::json json = nlohmann::json::parse(in);
  auto table = std::make_unique<eng::ClipTable>();
  eng::DataSet data;  // nothing is loaded: the fields name no asset
  eng::LoadContext ctx(data, path, "asset \"" + name + "\"");
  eng::ReadFieldsFromJson(*table, json.at("fields"), ctx);
  table->OnLoaded(ctx);
  return table;
}

void CombatRigFixture::TearDown() { PlayerRigFixture::TearDown(); }

// Health goes on before AddEnemy adds the enemy component, and the collider follows after that.
eng::GameObject& CombatRigFixture::EnemyObject(const std::string& name, const eng::Vec3& at) {
  eng::GameObject& o = CreateObject(name);
  o.SetLayer(kEnemyLayer);
  o.transform().SetPosition(at);
  o.AddComponent<Health>();
  return o;
}

void CombatRigFixture::AddEnemyBody(eng::GameObject& o) {
  o.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
}

// The first call creates the hit box component; later calls for the same state add their volume to
// it and return that same component.
HitBox& CombatRigFixture::Boxes(PlayerStateBase& state, const eng::Vec3& centre,
                                const eng::Vec3& size) {
  eng::GameObject& node = CreateObject("box", &state.gameObject());
  node.transform().SetPosition(centre);
  node.transform().SetLocalScale(size);
  HitBox* box = state.GetComponentInChildren<HitBox>(true);
  if (!box) box = &node.AddComponent<HitBox>();
  box->hitBoxes.emplace_back(&node.transform());
  return *box;
}

void CombatRigFixture::Enter(PlayerStateBase& state) {
  // A detour through idle makes the state leave and enter anew even when it is already the current
  // one.
  if (fsm->GetCurrentState() != idle) fsm->ChangeState(idle);
  fsm->ChangeState(&state);
  // Drops what the entry recorded, so a test sees only what follows.
  journal.clear();
}

}  // namespace game::test

SF_REGISTER(game::test::RecordingEnemy, "Test.RecordingEnemy", SF_BASES(game::EnemyBase));

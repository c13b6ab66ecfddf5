#include "tests/game/player_air/air_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/data_set.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"

namespace game::test {

void AirFixture::SetUp() {
  eng::Prefs::DeleteAll(world());
  eng::Layers::Set(world(), kZipLayer, "ZipPoint");
  eng::Layers::Set(world(), kClimbLayer, "Climbable");
  SetFrameDelta(0.02f);  // one physics step a frame
  eng::GameObject& scene = CreateObject("scene");
  refs = &scene.AddComponent<SceneReferences>();
  save = &scene.AddComponent<UserData>();
  config = &scene.AddComponent<GameConfig>();
  time = &scene.AddComponent<TimeManager>();
  refs->userData = save;
  refs->gameConfig = config;
  save->noEnergyCost = false;
  input = &scene.AddComponent<InputManager>();
  input->SetEnabled(false);  // the tests press the buttons

  eng::GameObject& eye = CreateObject("camera");
  eye.SetTag(std::string(eng::Camera::kMainCameraTag));
  eye.transform().SetPosition({0, 2, -10});
  eye.AddComponent<eng::Camera>();
  camera = &eye.transform();

  body = &BuildShippedHero();
  clips = LoadAirClips();
  anim = &root->AddComponent<eng::AnimationPlayer>();
  // The player gets a plain pointer; the fixture's clips member owns the table and must keep it
  // alive.
  anim->SetClips(clips.get());
  fsm->animPlayer = anim;
  root->SetLayer(kPlayerLayer);  // off the ground layers, so the probes miss the hero himself
  model = &CreateObject("model", root).transform();
  fsm->modelTransform = model;
  data = &root->AddComponent<PlayerData>();
  data->playerHeight = ShippedPlayerHeight();
  // Bit 0 is layer 0, the default layer of Box and Floor, so boxes made without a layer count as
  // ground.
  data->groundLayer = eng::LayerMask(1u);
  data->climbableLayer = eng::LayerMask(1u << kClimbLayer);
  data->orientation = camera;
  fsm->playerData = data;
  hub = &root->AddComponent<AirHub>();
  fsm->combatManager = hub;

  land = &Stub("land", &StatesRef::land);
  fall = &Stub("fall", &StatesRef::fall);
  swing = &Stub("swing", &StatesRef::swing);
  swingFromGround = &Stub("swingFromGround", &StatesRef::swingFromGround);
  swingFromReverse = &Stub("swingFromReverse", &StatesRef::swingFromReverse);
  airZipFall = &Stub("airZipFall", &StatesRef::airZipFall);
  airZipDive = &Stub("airZipDive", &StatesRef::airZipDive);
  airZipDiveReverse = &Stub("airZipDiveReverse", &StatesRef::airZipDiveReverse);
  airZipAttack = &Stub("airZipAttack", &StatesRef::airZipAttack);
  climb = &Stub("climb", &StatesRef::climb);
  landFallDam = &Stub("landFallDam", &StatesRef::landFallDam);
  glideStop = &Stub("glideStop", &StatesRef::glideStop);
  backwardDive = &Stub("backwardDive", &StatesRef::backwardDive);
  // These two have no catalogue entry. A move reaches them through the hub's answers, which stay
  // null until a test sets them.
  special = &AddState<TestState>("special");
  gadget = &AddState<TestState>("gadget");
  fsm->currentState = walk;
}

// Reads the clip table from the project's test data instead of inventing timings. A file that
// cannot be opened throws with its path. OnLoaded comes last because it works on the fields just
// read.
std::unique_ptr<eng::ClipTable> AirFixture::LoadAirClips() {
  const std::string path = std::string(SF_TEST_SOURCE_DIR) + "/data/assets/player/air_clips.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  const nlohmann::json asset = nlohmann::json::parse(in);
  auto table = std::make_unique<eng::ClipTable>();
  eng::DataSet data;  // nothing is loaded: the fields name no asset
  eng::LoadContext ctx(data, path, "asset \"AirClips\"");
  eng::ReadFieldsFromJson(*table, asset.at("fields"), ctx);
  table->OnLoaded(ctx);
  return table;
}

void AirFixture::TearDown() { PlayerRigFixture::TearDown(); }

TestState& AirFixture::Stub(const std::string& name, eng::Ref<PlayerStateBase> StatesRef::*entry) {
  TestState& s = AddState<TestState>(name);
  states->*entry = &s;
  return s;
}

void AirFixture::Enter(PlayerStateBase& state) {
  // ChangeState refuses to act while no state is current, so walk is put in place first.
  if (!fsm->GetCurrentState()) fsm->currentState = walk;
  fsm->ChangeState(&state);
}

eng::GameObject& AirFixture::Box(const eng::Vec3& at, const eng::Vec3& size, int layer) {
  eng::GameObject& o = CreateObject("box");
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  o.AddComponent<eng::BoxCollider>().SetSize(size);
  return o;
}

// The box is 1 thick and placed by its centre, hence the half: for a top of 0 the centre is at
// -0.5 and the floor spans -1 to 0.
eng::GameObject& AirFixture::Floor(float top) { return Box({0, top - 0.5f, 0}, {400, 1, 400}); }

// Sets both the transform and the body, so that neither is left holding the old position.
void AirFixture::Place(const eng::Vec3& at) {
  root->transform().SetPosition(at);
  body->SetPosition(at);
}

}  // namespace game::test

SF_REGISTER(game::test::AirHub, "Test.AirHub", SF_BASES(eng::Component));

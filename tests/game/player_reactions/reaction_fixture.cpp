/*
 * Assembles a hero that can be hit, grabbed and killed without loading a game scene, using the
 * shipped reaction clips. The constructor makes the scene services and the attacker, then the
 * hero's components, then the states, and wires them together before the first frame is stepped.
 * Tests keep pointers to these parts and drive the state machine directly.
 */
#include "tests/game/player_reactions/reaction_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/data_set.h"
#include "engine/core/layers.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"

namespace game::test {

// Reads the clip data from the source tree, so the reactions are timed by the same clips as in the
// game. A file that cannot be opened throws, which fails the test at once instead of leaving it
// with an empty table.
std::unique_ptr<eng::ClipTable> LoadShippedClips() {
  const std::string path =
      std::string(SF_TEST_SOURCE_DIR) + "/data/assets/player/reaction_clips.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  const nlohmann::json asset = nlohmann::json::parse(in);
  auto table = std::make_unique<eng::ClipTable>();
  eng::DataSet data;  // nothing is loaded: the fields name no asset
  eng::LoadContext ctx(data, path, "asset \"ReactionClips\"");
  eng::ReadFieldsFromJson(*table, asset.at("fields"), ctx);
  // Called after the fields are read, since it finishes a table that is already filled.
  table->OnLoaded(ctx);
  return table;
}

ReactionFixture::ReactionFixture() {
  // The layers are named before the hero is put on one of them.
  eng::Layers::Set(world(), kPlayerLayer, "Player");
  eng::Layers::Set(world(), kDownLayer, "NoPhysicInteractions");
  clips = LoadShippedClips();
  eng::GameObject& scene = CreateObject("scene");
  input = &scene.AddComponent<InputManager>();
  time = &scene.AddComponent<TimeManager>();
  attacker = &CreateObject("attacker");
  deadCam = &CreateObject("deadCam");
  deadCam->SetActive(false);

  root = &BuildShippedHeroRoot(world());
  root->SetLayer(kPlayerLayer);
  // Body and health come with the shipped root, while the components below are added here.
  body = root->GetComponent<eng::Rigidbody>();
  health = root->GetComponent<Health>();
  states = &root->AddComponent<StatesRef>();
  hub = &root->AddComponent<CountingHub>();
  manager = &root->AddComponent<PlayerManager>();
  // The tests count on this figure: 5 damage is a wound and 100 is death.
  manager->overrideHealth = 100;
  player = &root->AddComponent<eng::AnimationPlayer>();
  // The player gets a plain pointer; the fixture keeps ownership of the table.
  player->SetClips(clips.get());
  modelObject = &CreateObject("model", root);
  animator = &modelObject->AddComponent<eng::Animator>();
  player->SetAnimator(animator);
  fsm = &root->AddComponent<StateMachineController>();
  fsm->stateRef = states;
  fsm->animPlayer = player;
  fsm->modelTransform = &modelObject->transform();
  fsm->combatManager = hub;
  fsm->playerManager = manager;

  // These are the states that reactions start from or hand over to; the ones made with AddState
  // below are the real reactions under test.
  idle = &AddJournaled("idle");
  idleCombat = &AddJournaled("idleCombat");
  idleLow = &AddJournaled("idleLow");
  walk = &AddJournaled("walk");
  dodgeRight = &AddJournaled("dodgeRight");
  stagger = &AddState<Stagger>("stagger");
  stagger->staggerAnimations = {eng::ClipTransition("StaggerFront"),
                                eng::ClipTransition("StaggerSide")};
  staggerLayered = &AddState<StaggerLayered>("staggerLayered");
  staggerLayered->staggerAnimations = {eng::ClipTransition("StaggerLayeredChest")};
  knockDown = &AddState<KnockDown>("knockDown");
  knockDown->knockDownAnims = {eng::ClipTransition("KnockDownBack")};
  dead = &AddState<Dead>("dead");
  dead->deadAnimation = eng::ClipTransition("Death");
  dead->deadCam = deadCam;
  zavoz = &AddState<ZavozGrabVictim>("zavozGrabVictim");
  zavoz->grabVictimAnimation = eng::ClipTransition("ZavozGrabVictim");
  cat = &AddState<ZedavOdiGrabVictim>("zedavOdiGrabVictim");
  cat->grabVictimAnimation = eng::ClipTransition("ZedavOdiGrabVictim");
  cutscene = &AddState<ZavozCutscenePlayer>("zavozCutscene");
  cutscene->cutsceneAnim = eng::ClipTransition("ZavozCutscenePlayer");
  // The dodge state has to exist by now, because the cutscene stores a pointer to it.
  cutscene->dodgeRight = dodgeRight;

  states->skitterIdle = idle;
  states->walk = walk;
  states->stagger = stagger;
  states->staggerLayered = staggerLayered;
  states->knockDown = knockDown;
  states->dead = dead;
  states->zavozCutscene = cutscene;
  // Grab and stance states are reached through the hub, the others through the state references
  // above.
  hub->zavoz = zavoz;
  hub->cat = cat;
  hub->idleCombat = idleCombat;
  hub->idleLow = idleLow;

  // The first state is assigned directly instead of through ChangeState. One frame then lets the
  // components start, and the journal is emptied so that a test sees only what it caused itself.
  fsm->currentState = idle;
  Step();
  journal.clear();
}

ReactionFixture::~ReactionFixture() = default;

bool ReactionFixture::RunUntilLeft(const PlayerStateBase& state, int maxFrames) {
  // Compares addresses, so a change to any other state counts as leaving; the frame limit keeps a
  // state that never ends from hanging the test.
  return RunUntil([&] { return fsm->GetCurrentState() != &state; }, maxFrames);
}

}  // namespace game::test

SF_REGISTER(game::test::CountingHub, "Test.CountingHub", SF_BASES(eng::Component));

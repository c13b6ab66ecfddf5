/*
 * Boots the game in a test world, then plays the hero through it frame by frame and collects what
 * goes wrong. SetUp must have found the city and the hero before the other methods run, since they
 * use those pointers unchecked. SetHands stores the input, Run repeats StepChecked, and
 * StepChecked steps the world and adds faults to failures. Nothing here turns those entries into
 * test failures; the test classes do that in their TearDown. The Find methods search the city's
 * building list in order and return pointers into it.
 */
#include "tests/game/player_city/city_hero_fixture.h"

#include <unistd.h>

#include <cmath>
#include <sstream>

#include "engine/camera/camera.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/pointer_event_data.h"
#include "game/city/city_builder.h"
#include "game/city/city_paths.h"
#include "game/foundation/loading/boot.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"
#include "tests/support/steering.h"

namespace game::test {

// Empty until SetUpTestSuite assigns it; SetUp opens the store and places the cache under it, so
// the suite setup has to come first.
std::filesystem::path& CityHeroFixture::SaveDir() {
  static std::filesystem::path dir;
  return dir;
}

// One save and navigation cache for the suite: the mesh is baked once per run.
void CityHeroFixture::SetUpTestSuite() {
  // The process id in the name keeps test processes running at the same time out of each other's
  // saves.
  SaveDir() =
      std::filesystem::temp_directory_path() / ("city_hero_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(SaveDir());
}

// Takes the navigation cache with it, as that lies in a subdirectory.
void CityHeroFixture::TearDownTestSuite() { std::filesystem::remove_all(SaveDir()); }

CityHeroFixture::CityHeroFixture() = default;
CityHeroFixture::~CityHeroFixture() = default;

void CityHeroFixture::SetUp() {
  store_ = eng::PrefStore::Open(SaveDir());
  ASSERT_NE(store_, nullptr);
  eng::Prefs::Install(world(), store_.get());
  eng::Prefs::SetInt(world(), "FirstTime", 1);  // a returning player: no intro
  // Past the seven-day login: no popup pauses the city
  eng::Prefs::SetInt(world(), "LOGIN7DAY_COUNT", 7);
  // A fixed seed, so that each test starts from the same random sequence.
  random().Seed(1);
  eng::InstallData(world(), SF_TEST_DATA_DIR);
  world().Service<eng::PhysicsSystem>().LoadSettings(SF_TEST_DATA_DIR);
  CityPaths::SetDataDir(world(), SF_TEST_DATA_DIR);
  CityPaths::SetCacheDir(world(), SaveDir() / "cache");
  BootBeforeFirstScene(world());
  world().LoadScene(0);
  // The loading scene takes its few seconds, then the game scene builds the city and the hero.
  for (int frame = 0; frame < 60 * 30 && !hero; ++frame) {
    Step();
    if (const CityBuilder* builder = world().FindFirstOfType<CityBuilder>()) {
      city_ = builder->city();
      hero = world().FindFirstOfType<PlayerManager>();
    }
  }
  ASSERT_NE(city_, nullptr) << "the game scene built no city";
  ASSERT_NE(hero, nullptr) << "the game scene made no hero";
  fsm = hero->GetComponent<StateMachineController>();
  ASSERT_NE(fsm, nullptr);
  body = fsm->GetRigidbody();
  ASSERT_NE(body, nullptr);
  hands = InputManager::instance(world());
  ASSERT_NE(hands, nullptr);
  // Plain Step, not StepChecked: the landing is neither judged nor traced.
  Step(30);  // the hero settles on his feet
}

void CityHeroFixture::TearDown() {
  // Prefs was given a raw pointer while store_ owns the object, so the world has to go first.
  WorldFixture::TearDown();
  store_.reset();  // the world's going has uninstalled it
}

void CityHeroFixture::SetHands(const Hands& h) {
  // Kept because StepChecked aims the stick anew from it each frame. A plain stick is written once
  // here and stays until the next call, as do the buttons.
  toward_ = h.toward;
  input().SetVirtualAxis("move", toward_.SqrMagnitude() > 0 ? StickToward(toward_) : h.stick);
  hands->swing = h.swing;
  hands->jump = h.jump;
  hands->zip = h.zip;
  hands->gadget = h.gadget;
}

namespace {
constexpr int kLookFinger = 7;
constexpr float kLookDragPixelsPerFrame = 6;  // 360 px/s: about 180 degrees a second
}  // namespace

// Half a second makes 30 moves of 6 pixels, taking y from 300 to 480. The finger is still down on
// return, so the caller ends the drag with LiftLookFinger.
void CityHeroFixture::DragLookUp(float seconds) {
  eng::Vec2 at{900, 300};
  input().TouchDown(kLookFinger, at);
  eng::PointerEventData press;
  press.pointerId = kLookFinger;
  press.position = at;
  press.pressPosition = at;
  hands->LookPressed(&press);
  const int frames = static_cast<int>(std::lround(seconds * 60));
  for (int i = 0; i < frames; ++i) {
    at.y += kLookDragPixelsPerFrame;
    input().TouchMove(kLookFinger, at);
    StepChecked("look up");
  }
  StepChecked("rest the look finger");
}

void CityHeroFixture::LiftLookFinger() {
  for (const eng::Touch& t : input().Touches()) {
    if (t.fingerId != kLookFinger) continue;
    // Copied out before TouchUp, which may change the list that t refers into; the return below
    // likewise stops the loop from walking it further. With no look finger down, nothing happens.
    const eng::Vec2 at = t.position;
    input().TouchUp(kLookFinger, at);
    hands->LookReleased();
    return;
  }
}

void CityHeroFixture::Run(const Phase& phase) {
  SetHands(phase.hands);
  // Rounds to the nearest frame, so 0.1 s gives 6. The hands stay as set once the phase is over.
  const int frames = static_cast<int>(std::lround(phase.seconds * 60));
  for (int i = 0; i < frames; ++i) StepChecked(phase.name);
}

eng::Vec2 CityHeroFixture::StickToward(const eng::Vec2& way) {
  const eng::Camera* view = eng::Camera::main(world());
  // Without a main camera the stick is centred.
  return view ? eng::test::StickToward(view->transform().forward(), way) : eng::Vec2{};
}

void CityHeroFixture::StepChecked(const char* phase) {
  // Aimed before the step, so it follows the view as the previous frame left it.
  if (toward_.SqrMagnitude() > 0) input().SetVirtualAxis("move", StickToward(toward_));
  Step();
  const eng::Vec3 at = HeroPosition();
  const PlayerStateBase* state = fsm->GetCurrentState();
  // Compares with the state of the last checked frame, so lastState_ may be updated only after
  // this and the trace note.
  sinceStateChange_ = state == lastState_ ? sinceStateChange_ + frameDelta() : 0;
  if (state != lastState_) NoteStateChange();
  lastState_ = state;
  std::ostringstream fault;
  // Has to come before the height test: comparisons with NaN are false, so a NaN height would pass
  // as above ground.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) {
    fault << "the hero's position is not finite";
  } else if (at.y < (InWater(at) ? kLowestGround : kLowestLand)) {
    fault << "the hero fell through the ground to y " << at.y;
  } else if (!state) {
    fault << "the hero has no state";
  } else if (sinceStateChange_ > kMaxSecondsInOneState) {
    fault << "the hero is stuck in " << StateName();
  }
  // A hero below ground adds an entry each frame, so five such frames fill the list and later
  // faults are dropped.
  if (fault.tellp() > 0 && failures.size() < 5) {
    fault << " (" << phase << ", at " << at.x << ", " << at.y << ", " << at.z << ")";
    failures.push_back(fault.str());
    sinceStateChange_ = 0;  // one line per stuck spell
  }
}

void CityHeroFixture::PlaceHero(const eng::Vec3& at, float yaw) {
  const eng::Quat facing = eng::Quat::Euler(0, yaw, 0);
  body->SetPosition(at);
  body->SetRotation(eng::Quat::identity);  // as the game keeps it: only his model turns
  body->SetVelocity({0, 0, 0});
  // He faces where he is put, and the view, which eases round behind his model, starts there.
  eng::Transform* model = hero->transform().Find("Model");
  // A failed assertion returns from this method alone; the calling test runs on unless it checks
  // for that.
  ASSERT_NE(model, nullptr) << "the hero has no Model node";
  model->SetRotation(facing);
  if (CameraController* camera = fsm->GetCameraController()) {
    if (eng::Transform* view = camera->cameraDefault.Get()) view->SetRotation(facing);
    camera->HardResetCamera(facing);
  }
  fsm->ChangeState(nullptr);
  // Clears the old stick, direction and buttons, which would otherwise move him while he settles.
  SetHands({});
  // The time in a state is counted in StepChecked alone, so these frames neither add to it nor
  // reset it.
  Step(60);  // the camera settles behind him
}

eng::Vec3 CityHeroFixture::HeroPosition() const { return body->position(); }
eng::Vec3 CityHeroFixture::HeroVelocity() const { return body->velocity(); }

std::string CityHeroFixture::StateName() const {
  const PlayerStateBase* state = fsm->GetCurrentState();
  // An empty name when there is no state, so In() is false for any real state name.
  return state ? state->gameObject().name() : "";
}

bool CityHeroFixture::InWater(const eng::Vec3& at) const {
  for (const CityWater& w : city_->water) {
    const eng::Vec3 half = w.volume.size * 0.5f;
    if (std::fabs(at.x - w.volume.center.x) <= half.x &&
        std::fabs(at.z - w.volume.center.z) <= half.z) {
      return true;
    }
  }
  return false;
}

const CityBuilding* CityHeroFixture::FindWideRoof(float minSize, float minHeight) const {
  for (const CityBuilding& b : city_->buildings) {
    // Both sides must reach minSize: a 40 by 10 roof fails a minimum of 20.
    if (b.sizeX >= minSize && b.sizeZ >= minSize && b.height >= minHeight) return &b;
  }
  return nullptr;
}

const CityBuilding* CityHeroFixture::BuildingUnder(const eng::Vec3& at) const {
  for (const CityBuilding& b : city_->buildings) {
    if (b.Footprint().Contains(at.x, at.z)) return &b;
  }
  return nullptr;
}

void CityHeroFixture::NoteStateChange() {
  // Keeps the latest 64 changes, dropping the oldest.
  if (trace_.size() >= 64) trace_.erase(trace_.begin());
  const eng::Vec3 at = HeroPosition();
  std::ostringstream line;
  // Three significant digits, not decimals: 12.345 prints as 12.3, and 1234.5 as 1.23e+03.
  line.precision(3);
  line << StateName() << "@(" << at.x << "," << at.y << "," << at.z << ")";
  trace_.push_back(line.str());
}

std::string CityHeroFixture::Trace() const {
  std::string all;
  for (const std::string& t : trace_) all += t + " ";
  return all;
}

StreetCrossing CityHeroFixture::FindCrossing(float minHeight, float maxHeight, float maxHeightDrop,
                                             float maxRise) const {
  // A street is 12 m and each sidewalk 4 m; alleys inside a block are narrower.
  static constexpr float kGaps[] = {21, 24, 28};
  for (const CityBuilding& b : city_->buildings) {
    if (b.height < minHeight || b.height > maxHeight) continue;
    const float rim = b.z + b.sizeZ / 2;
    // Probes north from the middle of the roof's edge. Street and two sidewalks make 20 m, so the
    // 21 m probe lands 1 m inside a building set right behind them; the longer ones reach
    // buildings set further back.
    for (float gap : kGaps) {
      const CityBuilding* across = BuildingUnder({b.x, 0, rim + gap});
      if (!across || across == &b) continue;
      // With a height of 30, a drop of 5 and a rise of 3, roofs from 25 to 33 pass. Any other ends
      // the search for this building, as longer probes would look past its neighbour.
      if (across->height < b.height - maxHeightDrop || across->height > b.height + maxRise) break;
      const float farRim = across->z - across->sizeZ / 2;
      if (farRim - rim < 16) break;  // an alley, not a street
      return {&b, across, rim, farRim};
    }
  }
  // Both building pointers are null when nothing fits, so callers must test them.
  return {};
}

const CityBuilding* CityHeroFixture::FindClimbableSouthFace(float minHeight, float maxHeight,
                                                            float openGround) const {
  return FindSouthFace(minHeight, maxHeight, true, openGround);
}

const CityBuilding* CityHeroFixture::FindSouthFace(float minHeight, float maxHeight, bool climbable,
                                                   float openGround) const {
  for (const CityBuilding& b : city_->buildings) {
    if (b.height < minHeight || b.height > maxHeight) continue;
    // Looks at the south face alone: a building climbable only on other sides counts as not
    // climbable.
    if (((b.climbableFaces & kFaceNegZ) != 0) != climbable) continue;
    const float face = b.z - b.sizeZ / 2;
    bool open = true;
    // Probes each metre along the line out from the middle of the face, so 6 checks 1 to 6 m.
    // Obstacles to either side of that line are not noticed.
    for (float back = 1; back <= openGround && open; back += 1) {
      const eng::Vec3 at{b.x, 0, face - back};
      open = !BuildingUnder(at) && !InWater(at);
    }
    if (open) return &b;
  }
  return nullptr;
}

}  // namespace game::test

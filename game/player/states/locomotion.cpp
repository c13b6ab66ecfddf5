/*
 * Drives the hero's rigidbody and picks the zip target on screen. The ground probe leaves
 * groundNormal for the physics step, where both gravity and the move force are taken relative to
 * it. The target search leaves its result in zipPoint, with a zero vector for none, and sets
 * zipPointTransform as well when the target belongs to a car. That second field drives the slow
 * motion and the prompt, and slowedTime remembers that this state slowed time and has to restore
 * it.
 */
#include "game/player/states/locomotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/city/zip_edges.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/car_zip.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

constexpr float kTiny = 1e-5f;

bool IsZero(const eng::Vec3& v) { return v.SqrMagnitude() < 1e-10f; }

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

// Gives zero for a vector that is nearly vertical, so the caller gets no direction instead of a
// division by almost nothing.
eng::Vec3 FlatUnit(const eng::Vec3& v) {
  const eng::Vec3 f = Flat(v);
  const float m = f.Magnitude();
  return m > kTiny ? f * (1 / m) : eng::Vec3{};
}

}  // namespace

const IZipCar* Locomotion::ZipCarOf(const eng::Transform* node) {
  for (; node; node = node->parent()) {
    const eng::GameObject& o = node->gameObject();
    for (int i = 0; i < o.componentCount(); ++i) {
      if (const auto* car = dynamic_cast<const IZipCar*>(&o.GetComponentAt(i))) return car;
    }
  }
  return nullptr;
}

ICarZipPrompt* Locomotion::CarZipPrompt() const {
  auto* source = dynamic_cast<ICarZipPromptSource*>(SceneUI(world()));
  return source ? source->CarZipPrompt() : nullptr;
}

void Locomotion::SetExpectedTimeScale(float scale) const {
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = scale;
}

void Locomotion::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  if (const PlayerData* data = stateMachine.playerData.Get()) {
    orientation = data->orientation;
    playerHeight = data->playerHeight;
    groundLayer = data->groundLayer;
  }
  slowedTime = false;
}

void Locomotion::ExitState() {
  PlayerStateBase::ExitState();
  // The player manager is told that there is no target, because this state stops refreshing that
  // value once it is left.
  if (StateMachineController* machine = fsm.Get()) {
    if (PlayerManager* pm = machine->playerManager.Get()) pm->zipPoint = {};
  }
  // Time goes back to 1 only if this state slowed it, so leaving does not overwrite a scale that
  // something else asked for.
  if (slowedTime) SetExpectedTimeScale(1);
}

void Locomotion::UpdateState() {
  PlayerStateBase::UpdateState();
  GetInput();
  GroundCheck();
  SpeedControl();
  if (eng::Transform* m = model.Get()) {
    CalcModelRotation(*m);
    RotateModel(*m);
  }
  Animate();
  if (canZip) {
    zipPoint = FindZipPoint();
  } else {
    zipPointTransform = nullptr;
    zipPoint = {};
  }
  TrackCarZip();
  StateMachineController* machine = fsm.Get();
  if (!machine) return;
  // This stays last: ChangeState runs ExitState and the next state's EnterState before it returns,
  // so anything after it would run for a state already left.
  HandOverToZip(*machine);
}

bool Locomotion::HandOverToZip(StateMachineController& machine) {
  ZipEntryState* zipState = statesRef ? statesRef->zip.Get() : nullptr;
  if (!IsZero(zipPoint) && zip && zipState) {
    // The target is written before ChangeState, because the zip state's EnterState runs inside
    // that call.
    zipState->zipPoint = zipPoint;
    if (zipPointTransform) zipState->targetZipPointTransform = zipPointTransform;
    zipPointTransform = nullptr;
    machine.ChangeState(zipState);
    return true;
  }
  // Sent every frame without a handover, zero included, so a target that went out of view is
  // cleared there too.
  if (PlayerManager* pm = machine.playerManager.Get()) pm->zipPoint = zipPoint;
  return false;
}

// Works in three cases. With no target node, a slow motion still running is ended. With a car that
// can be zipped to, the prompt and the slow scale are asked for again each frame. With a car that
// cannot, the prompt is hidden and time is restored once, after which slowedTime is false and the
// scale is left alone.
void Locomotion::TrackCarZip() {
  const IZipCar* car = ZipCarOf(zipPointTransform.Get());
  if (!zipPointTransform || !car) {
    if (!zipPointTransform && slowedTime) EndCarSlowMotion();
    return;
  }
  if (car->CanZip()) {
    if (ICarZipPrompt* prompt = CarZipPrompt()) prompt->ShowZip();
    SetExpectedTimeScale(kCarZipTimeScale);
    slowedTime = true;
    return;
  }
  if (ICarZipPrompt* prompt = CarZipPrompt()) prompt->HideZip();
  if (slowedTime) {
    slowedTime = false;
    SetExpectedTimeScale(1);
  }
}

void Locomotion::EndCarSlowMotion() {
  if (ICarZipPrompt* prompt = CarZipPrompt()) prompt->HideZip();
  slowedTime = false;
  SetExpectedTimeScale(1);
}

void Locomotion::FixedUpdateState() {
  ApplyGravity();
  if (StateMachineController* machine = fsm.Get()) Move(machine->transform());
}

// The axes cross here: move.x becomes verticalInput, which Move applies along the view's forward,
// and move.y becomes the sideways input. Without an input manager the last values stay.
void Locomotion::GetInput() {
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  horizontalInput = input->move.y;
  verticalInput = input->move.x;
  zip = input->zip;
}

void Locomotion::ApplyGravity() {
  if (eng::Rigidbody* body = rb.Get()) {
    // Pulling against the ground normal instead of straight down presses the hero onto a slope
    // without dragging him along it. When the probe hits nothing the normal is up, so this is a
    // plain fall. Acceleration mode makes the pull independent of the body's mass.
    body->AddForce(-groundNormal * gravity, eng::ForceMode::Acceleration);
  }
}

void Locomotion::Move(eng::Transform& player) {
  (void)player;
  const eng::Transform* view = orientation.Get();
  eng::Rigidbody* body = rb.Get();
  if (!view || !body) return;
  // The view's directions are flattened first, so looking up or down does not weaken the push.
  const eng::Vec3 f = FlatUnit(view->forward());
  const eng::Vec3 r = FlatUnit(view->right());
  moveDirection = f * verticalInput + r * horizontalInput;
  // Taking out the part along the normal lays the direction in the ground plane. Scaling it to
  // length 1 then keeps diagonals from being stronger: on flat ground, inputs 1 and 1 give a
  // length of about 1.41, brought back to 1. No input stays zero.
  const eng::Vec3 along =
      moveDirection - groundNormal * eng::Vec3::Dot(moveDirection, groundNormal);
  const float m = along.Magnitude();
  moveDirection = m > kTiny ? along * (1 / m) : eng::Vec3{};
  body->AddForce(moveDirection * moveSpeed * 10, eng::ForceMode::Force);
}

bool Locomotion::GroundCheck() {
  // The cast starts playerHeight above the hero's position and travels playerHeight + 2, so the
  // sphere's centre ends 2 below that position whatever the height. With a height of 1 it starts
  // at +1, travels 3 and ends at -2.
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  grounded =
      eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                               playerHeight + 2, groundLayer, eng::QueryTriggerInteraction::Ignore);
  groundNormal = grounded ? hit.normal : eng::Vec3::up;
  groundPoint = grounded ? hit.point : eng::Vec3{};
  // A slope authored at the limit reads a hair above it through float noise; it still counts.
  if (eng::Vec3::Angle(groundNormal, eng::Vec3::up) > kMaxGroundAngle + kGroundAngleSlack) {
    // Only the flag changes: groundNormal and groundPoint keep the steep surface's values, so
    // gravity still acts against that surface.
    grounded = false;
  }
  return grounded;
}

void Locomotion::SpeedControl() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  const eng::Vec3 v = body->velocity();
  const eng::Vec3 flat = Flat(v);
  const float speed = flat.Magnitude();
  // Caps the horizontal part alone, so falls and jumps keep their vertical speed. With moveSpeed 6
  // and a velocity of (6, -4, 8), the flat speed is 10, the factor 0.6 and the result (3.6, -4,
  // 4.8).
  if (speed > moveSpeed && speed > 0) {
    const eng::Vec3 limited = flat * (moveSpeed / speed);
    body->SetVelocity({limited.x, v.y, limited.z});
  }
}

void Locomotion::CalcModelRotation(eng::Transform& m) {
  const eng::Rigidbody* body = rb.Get();
  const eng::Vec3 v = body ? body->velocity() : eng::Vec3{};
  // Below 0.1 the velocity gives no dependable direction, so a hero standing still keeps the way
  // the model already faces.
  const eng::Vec3 d = Flat(v).Magnitude() > 0.1f ? v : m.forward();
  modelRotation = eng::Quat::LookRotation(Flat(d), eng::Vec3::up);
}

void Locomotion::RotateModel(eng::Transform& m) {
  // Each frame covers a share of the angle still left, so the turn eases out. At 60 frames a
  // second the share is 7/60, about 0.117: a 90 degree turn starts with roughly 10.5 degrees.
  m.SetRotation(eng::Quat::Slerp(m.rotation(), modelRotation, 7 * eng::Time::deltaTime(world())));
}

bool Locomotion::IsInView(const eng::Vec3& pos, const eng::Camera& camera) {
  const eng::Vec3 p = camera.WorldToViewportPoint(pos);
  // The z test drops points behind the camera, which can otherwise project into the 0 to 1 range.
  return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0;
}

bool Locomotion::Blocked(const eng::Vec3& point) const {
  const eng::Transform* view = orientation.Get();
  if (!view) return false;
  // The line ends one unit above the point, so the surface that the point lies on does not itself
  // count as the obstacle. Without an orientation nothing is treated as blocked.
  return eng::Physics::Linecast(world(), view->position(), point + eng::Vec3::up, groundLayer);
}

// Placed zip points come first, and wall edges are tried only when none of those will do. Overlap
// results are limited to the size of found_, which also bounds the candidates.
eng::Vec3 Locomotion::FindZipPoint() {
  const eng::Camera* camera = eng::Camera::main(world());
  if (!camera) {
    zipPointTransform = nullptr;
    return {};
  }
  const int layer = eng::LayerMask::NameToLayer(world(), "ZipPoint");
  int count = 0;
  // An unknown layer name gives a negative number, which must not reach the shift below.
  if (layer >= 0) {
    const int hits = eng::Physics::OverlapSphereNonAlloc(
        world(), transform().position(), kZipSearchRadius, found_, eng::LayerMask(1u << layer),
        eng::QueryTriggerInteraction::Collide);
    for (int i = 0; i < hits; ++i) {
      eng::Transform& node = found_[static_cast<std::size_t>(i)]->transform();
      if (IsInView(node.position(), *camera) && !Blocked(node.position())) {
        candidates_[static_cast<std::size_t>(count++)] = &node;
      }
    }
  }
  if (count > 0) {
    const eng::Vec3 p = GetClosestPointToCenter(count, *camera);
    if (!IsZero(p)) return p;
  }
  zipPointTransform = nullptr;
  // The screen centre is tried first, then above, below, left and right of it. The first ray that
  // yields an edge point wins, even if a later one would lie closer.
  for (eng::Vec2 at : {eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.5f, 0.7f}, eng::Vec2{0.5f, 0.3f},
                       eng::Vec2{0.3f, 0.5f}, eng::Vec2{0.7f, 0.5f}}) {
    const eng::Vec3 p = TraceWall(at, *camera);
    if (!IsZero(p)) return p;
  }
  return {};
}

eng::Vec3 Locomotion::GetClosestPointToCenter(int count, const eng::Camera& camera) {
  // A car beats every other point: the first one found is taken, with no test of its distance or
  // place on screen.
  for (int i = 0; i < count; ++i) {
    eng::Transform* node = candidates_[static_cast<std::size_t>(i)];
    if (ZipCarOf(node)) {
      zipPointTransform = node;
      return node->position();
    }
  }
  zipPointTransform = nullptr;
  const eng::Vec3 self = transform().position();
  eng::Vec3 best;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    const eng::Vec3 p = candidates_[static_cast<std::size_t>(i)]->position();
    if ((p - self).Magnitude() < kMinZipDistance) continue;
    const eng::Vec3 v = camera.WorldToViewportPoint(p);
    // Nearness is measured on screen, not in the world: a point at (0.6, 0.5) scores 0.1 and beats
    // one at (0.5, 0.7) with 0.2, even if it is farther away. If all points are too near, the zero
    // result sends FindZipPoint on to the walls.
    const float d = std::hypot(v.x - 0.5f, v.y - 0.5f);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

eng::Vec3 Locomotion::ClosestPointOnLineSegment(const eng::Vec3& p, const eng::Vec3& start,
                                                const eng::Vec3& end) {
  const eng::Vec3 along = end - start;
  const float length = along.Magnitude();
  const eng::Vec3 u = length > kTiny ? along * (1 / length) : eng::Vec3{};
  // Clamping keeps the result between the ends. From (0,0,0) to (10,0,0), the point (14,3,0)
  // projects to 14 and gives the end at 10. A segment without length gives its start.
  const float t = std::clamp(eng::Vec3::Dot(p - start, u), 0.0f, length);
  return start + u * t;
}

eng::Vec3 Locomotion::TraceWall(eng::Vec2 viewportPoint, const eng::Camera& camera) {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(world(), camera.ViewportPointToRay(viewportPoint), hit, kEdgeRayLength,
                             groundLayer)) {
    return {};
  }
  const eng::Collider* collider = hit.collider();
  // The edges are looked up from the parent of the collider that was hit, so a collider without a
  // parent offers no target.
  const eng::Transform* parent = collider ? collider->transform().parent() : nullptr;
  const ZipEdges* edges =
      parent ? parent->gameObject().GetComponentInChildren<ZipEdges>() : nullptr;
  if (!edges) return {};
  const eng::Vec3 self = transform().position();
  eng::Vec3 best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Edge& edge : edges->edges) {
    const eng::Transform* a = edge.pointA.Get();
    const eng::Transform* b = edge.pointB.Get();
    if (!a || !b) continue;
    const eng::Vec3 p = ClosestPointOnLineSegment(hit.point, a->position(), b->position());
    const float fromSelf = (p - self).Magnitude();
    // The ray may hit a wall 300 away, but the edge point itself must lie between 2 and 80 from
    // the hero.
    if (fromSelf > kZipSearchRadius || fromSelf < kMinEdgeDistance) continue;
    if (!IsInView(p, camera)) continue;
    const float d = (hit.point - p).Magnitude();
    // Blocked comes last so that its physics query runs only for a point that would become the
    // best.
    if (d < bestDistance && !Blocked(p)) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game
SF_REGISTER(game::Locomotion, "Game.Locomotion", SF_BASES(game::PlayerStateBase));

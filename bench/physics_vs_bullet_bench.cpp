// Our physics against Bullet driven directly, on the same city: 3000 static buildings and 300
// bodies, all awake (none may sleep) or all asleep. Each iteration runs a block of steps on one
// side, then the same block on the other, so that a busy machine slows both alike; the counters
// give each side's median step in microseconds and their ratio, which is the figure to watch.
// "scene" is PhysicsScene alone; "world" is the same through game objects and components, which
// adds the sync of transforms and layers and the contact callbacks.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_city.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using bench_city::Building;
using bench_city::City;
using bench_city::kCity;
using bench_city::Lcg;
using bench_city::StreetSpot;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kBuildings = 3000;
constexpr int kBodies = 300;
constexpr int kBlock = 20;           // steps timed together on one side
constexpr int kSettleSteps = 1500;   // half a minute of game time to come to rest
constexpr float kSleepSpeed = 0.2f;  // the thresholds our bodies use, so both sides sleep alike

// One body of the crowd: where it starts, its shape and its push.
struct Drop {
  eng::Vec3 position;
  eng::Vec3 velocity;
  bool sphere = false;
};

// Sleeping bodies are dropped without a push, so that they come to rest instead of rolling on.
std::vector<Drop> Drops(bool pushed) {
  std::vector<Drop> out;
  Lcg rng;
  for (int i = 0; i < kBodies; ++i) {
    Drop d;
    d.position = StreetSpot(rng, kBuildings);
    d.sphere = i % 2 != 0;
    const eng::Vec3 push{rng.Range(-5, 5), 0, rng.Range(-5, 5)};
    if (pushed) d.velocity = push;
    out.push_back(d);
  }
  return out;
}

constexpr eng::Vec3 kBoxSize{0.8f, 1.8f, 0.8f};
constexpr float kRadius = 0.5f;
constexpr float kMass = 70;

// Bullet as a game would drive it by hand: static collision objects, rigid bodies, one step.
class RawBullet {
 public:
  explicit RawBullet(bool canSleep) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    AddStatic({kCity / 2, 0.5f, kCity / 2}, {0, -0.5f, 0});
    for (const Building& b : City(kBuildings)) AddStatic(b.size * 0.5f, b.center);
    for (const Drop& d : Drops(!canSleep)) {
      btCollisionShape* shape = d.sphere ? Keep(std::make_unique<btSphereShape>(kRadius))
                                         : Keep(std::make_unique<btBoxShape>(btVector3(
                                               kBoxSize.x / 2, kBoxSize.y / 2, kBoxSize.z / 2)));
      btVector3 inertia;
      shape->calculateLocalInertia(kMass, inertia);
      btTransform pose = btTransform::getIdentity();
      pose.setOrigin(btVector3(d.position.x, d.position.y, d.position.z));
      btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, shape, inertia);
      info.m_startWorldTransform = pose;
      auto body = std::make_unique<btRigidBody>(info);
      body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
      body->setLinearVelocity(btVector3(d.velocity.x, d.velocity.y, d.velocity.z));
      if (!canSleep) body->forceActivationState(DISABLE_DEACTIVATION);
      world_.addRigidBody(body.get());
      bodies_.push_back(std::move(body));
    }
  }
  ~RawBullet() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }
  RawBullet(const RawBullet&) = delete;
  RawBullet& operator=(const RawBullet&) = delete;

  void Step() { world_.stepSimulation(kStep, 0, kStep); }
  int Awake() const {
    return static_cast<int>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->isActive(); }));
  }
  void SleepAll() {
    for (auto& b : bodies_) b->setActivationState(ISLAND_SLEEPING);
  }

 private:
  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
  }
  void AddStatic(const eng::Vec3& half, const eng::Vec3& center) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(
        Keep(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z))));
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(btVector3(center.x, center.y, center.z));
    object->setWorldTransform(pose);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(ISLAND_SLEEPING);  // else Bullet refreshes its bounds every step
    world_.addCollisionObject(object.get());
    statics_.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

class OurScene {
 public:
  explicit OurScene(bool canSleep) {
    eng::ColliderDesc ground;
    ground.shape = eng::ShapeDesc::Box({kCity, 1, kCity});
    ground.pose.position = {0, -0.5f, 0};
    scene_.CreateCollider(ground);
    for (const Building& b : City(kBuildings)) {
      eng::ColliderDesc d;
      d.shape = eng::ShapeDesc::Box(b.size);
      d.pose.position = b.center;
      scene_.CreateCollider(d);
    }
    for (const Drop& drop : Drops(!canSleep)) {
      eng::BodyDesc body;
      body.pose.position = drop.position;
      body.mass = kMass;
      body.canSleep = canSleep;
      const eng::BodyId id = scene_.CreateBody(body);
      eng::ColliderDesc d;
      d.shape = drop.sphere ? eng::ShapeDesc::Sphere(kRadius) : eng::ShapeDesc::Box(kBoxSize);
      d.body = id;
      scene_.CreateCollider(d);
      scene_.SetVelocity(id, drop.velocity);
      bodies_.push_back(id);
    }
  }
  void Step() { scene_.Step(kStep); }
  int Awake() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                          [&](eng::BodyId b) { return !scene_.IsSleeping(b); }));
  }
  void SleepAll() {
    for (eng::BodyId b : bodies_) scene_.Sleep(b);
  }

 private:
  eng::PhysicsScene scene_;
  std::vector<eng::BodyId> bodies_;
};

class OurWorld {
 public:
  explicit OurWorld(bool canSleep) {
    eng::GameObject& ground = world_.CreateGameObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<eng::BoxCollider>().SetSize({kCity, 1, kCity});
    for (const Building& b : City(kBuildings)) {
      eng::GameObject& o = world_.CreateGameObject("Building");
      o.transform().SetPosition(b.center);
      o.AddComponent<eng::BoxCollider>().SetSize(b.size);
    }
    for (const Drop& drop : Drops(!canSleep)) {
      eng::GameObject& o = world_.CreateGameObject("Body");
      o.transform().SetPosition(drop.position);
      if (drop.sphere) {
        o.AddComponent<eng::SphereCollider>().SetRadius(kRadius);
      } else {
        o.AddComponent<eng::BoxCollider>().SetSize(kBoxSize);
      }
      eng::Rigidbody& body = o.AddComponent<eng::Rigidbody>();
      body.SetMass(kMass);
      body.SetCanSleep(canSleep);
      body.SetVelocity(drop.velocity);
      bodies_.push_back(&body);
    }
  }
  // One fixed step a frame, so the frame is the physics step and the phases around it.
  void Step() { world_.Step(kStep); }
  int Awake() const {
    return static_cast<int>(std::count_if(
        bodies_.begin(), bodies_.end(), [](const eng::Rigidbody* b) { return !b->IsSleeping(); }));
  }
  void SleepAll() {
    for (eng::Rigidbody* b : bodies_) b->Sleep();
  }

 private:
  eng::World world_;
  std::vector<eng::Rigidbody*> bodies_;
};

template <class Side>
double BlockMicros(Side& side) {
  const auto start = Clock::now();
  for (int i = 0; i < kBlock; ++i) side.Step();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kBlock;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Steps both sides until they are in the state the run claims: every body asleep, or, when
// sleeping is off, past the first landings. A few boxes rock on an edge for a long time; once the
// rest are down, they are put to sleep by hand on both sides.
template <class Ours>
bool Settle(RawBullet& raw, Ours& ours, bool asleep, std::string& why) {
  for (int i = 0; i < kSettleSteps; ++i) {
    raw.Step();
    ours.Step();
    if (!asleep && i >= 50) break;
    if (asleep && raw.Awake() == 0 && ours.Awake() == 0) break;
  }
  if (asleep) {
    raw.SleepAll();
    ours.SleepAll();
    raw.Step();
    ours.Step();
  }
  const int wantAwake = asleep ? 0 : kBodies;
  if (raw.Awake() != wantAwake || ours.Awake() != wantAwake) {
    why = "bodies awake: Bullet " + std::to_string(raw.Awake()) + ", ours " +
          std::to_string(ours.Awake()) + ", wanted " + std::to_string(wantAwake);
    return false;
  }
  return true;
}

template <class Ours>
void AgainstBullet(benchmark::State& state) {
  const bool asleep = state.range(0) != 0;
  eng::LogCapture quiet;
  RawBullet raw(asleep);
  Ours ours(asleep);
  std::string why;
  if (!Settle(raw, ours, asleep, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> rawUs;
  std::vector<double> oursUs;
  for (auto _ : state) {
    rawUs.push_back(BlockMicros(raw));
    oursUs.push_back(BlockMicros(ours));
  }
  const double r = Median(rawUs);
  const double o = Median(oursUs);
  state.counters["bullet_us"] = r;
  state.counters["ours_us"] = o;
  state.counters["ratio"] = r > 0 ? o / r : 0;
  state.counters["awake"] = ours.Awake();
  state.SetLabel(asleep ? "asleep" : "awake");
}

BENCHMARK_TEMPLATE(AgainstBullet, OurScene)->Arg(0)->Arg(1)->Iterations(200);
BENCHMARK_TEMPLATE(AgainstBullet, OurWorld)->Arg(0)->Arg(1)->Iterations(200);

}  // namespace

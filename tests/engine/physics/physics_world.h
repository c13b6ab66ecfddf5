/*
 * Lets a test build a small scene from game objects, step it, and read back what each object
 * heard. A ContactLog turns each callback into a Heard entry and appends it to a vector supplied
 * by the test, so entries stand in the order the callbacks arrived. The fixture's Count then
 * tallies the entries for one hook.
 */
#pragma once
// A headless world stepped one fixed step per frame, with builders for physics objects and a
// component that records the contact and trigger callbacks it receives.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/world_fixture.h"

namespace eng::test {

struct Heard {
  std::string hook;   // "TriggerEnter", "CollisionStay", ...
  std::string other;  // the other object's name
  Vec3 normal;        // collisions only
  Vec3 relativeVelocity;
  int contacts = 0;
};

class ContactLog : public Component {
 public:
  // Keeps a reference, not a copy, so the vector must live as long as callbacks can still reach
  // this component.
  explicit ContactLog(std::vector<Heard>& out) : out_(out) {}
  void OnTriggerEnter(Collider& c) override { Trigger("TriggerEnter", c); }
  void OnTriggerStay(Collider& c) override { Trigger("TriggerStay", c); }
  void OnTriggerExit(Collider& c) override { Trigger("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override { Hit("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Hit("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Hit("CollisionExit", c); }

  int Count(const std::string& hook) const {
    int n = 0;
    for (const Heard& h : out_) n += h.hook == hook;
    return n;
  }

 private:
  void Trigger(const char* hook, Collider& c) {
    out_.push_back({hook, c.gameObject().name(), {}, {}, 0});
  }
  void Hit(const char* hook, const Collision& c) {
    // Contact 0 is read only when there is one. A collision without contacts, such as an exit, is
    // logged with a zero normal.
    out_.push_back({hook, c.gameObject->name(), c.contactCount ? c.GetContact(0).normal : Vec3{},
                    c.relativeVelocity, c.contactCount});
  }
  std::vector<Heard>& out_;
};

class PhysicsWorld : public WorldFixture {
 protected:
  PhysicsWorld() { SetFrameDelta(0.02f); }  // one fixed step a frame

  PhysicsSystem& physics() { return world().Service<PhysicsSystem>(); }

  GameObject& Ground(const std::string& name = "Ground") {
    GameObject& g = CreateObject(name);
    // The box is 1 high, so centred at -0.5 its top lies at y = 0. A ball of radius 0.5 therefore
    // rests with its centre at y = 0.5.
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    return g;
  }

  GameObject& Ball(const std::string& name, const Vec3& at, float radius = 0.5f) {
    GameObject& b = CreateObject(name);
    b.transform().SetPosition(at);
    b.AddComponent<SphereCollider>().SetRadius(radius);
    b.AddComponent<Rigidbody>();
    return b;
  }

  int Count(const std::vector<Heard>& heard, const std::string& hook) const {
    int n = 0;
    for (const Heard& h : heard) n += h.hook == hook;
    return n;
  }
};

}  // namespace eng::test

/*
 * Shortens the set-up of tests that drive a PhysicsScene directly, without a world or components.
 * The builders return ids, which mean something only to the scene that issued them.
 */
#pragma once
// Small builders for scenes made in code.
#include "engine/physics/physics_scene.h"

namespace eng::test {

// Fifty steps make one second.
inline constexpr float kDt = 0.02f;

inline ColliderId StaticBox(PhysicsScene& scene, const Vec3& center, const Vec3& size,
                            int layer = 0, bool trigger = false) {
  ColliderDesc d;
  d.shape = ShapeDesc::Box(size);
  d.pose.position = center;
  d.layer = layer;
  d.isTrigger = trigger;
  return scene.CreateCollider(d);
}

struct Ball {
  BodyId body;
  ColliderId collider;
};

inline Ball DynamicBall(PhysicsScene& scene, const Vec3& at, float radius = 0.5f, float mass = 1,
                        int layer = 0) {
  BodyDesc b;
  b.pose.position = at;
  b.mass = mass;
  const BodyId body = scene.CreateBody(b);
  ColliderDesc d;
  d.shape = ShapeDesc::Sphere(radius);
  // The collider gets no pose of its own, so the sphere is centred on the body.
  d.body = body;
  d.layer = layer;
  return {body, scene.CreateCollider(d)};
}

inline void StepFor(PhysicsScene& scene, int steps) {
  for (int i = 0; i < steps; ++i) scene.Step(kDt);
}

}  // namespace eng::test

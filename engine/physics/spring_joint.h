#pragma once
// A rope from the Rigidbody on this object to a fixed point in the world (see spring_rope.h for
// how it pulls). Every field can be changed at any time and takes effect at the next fixed step;
// destroying or disabling the component removes the rope. Without a live Rigidbody on the object
// the joint waits (and says so once).
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/physics/handles.h"

namespace eng {

class PhysicsSystem;
class Rigidbody;

class SpringJoint : public Component {
  SF_TYPE(SpringJoint)

  template <class V>
  void Fields(V& v) {
    v("anchor", anchor_);
    v("connectedAnchor", connectedAnchor_);
    v("autoConfigureConnectedAnchor", autoConfigure_);
    v("spring", spring_);
    v("damper", damper_);
    v("minDistance", minDistance_);
    v("maxDistance", maxDistance_);
    v("tolerance", tolerance_);
    v("massScale", massScale_);
  }

  void OnEnable() override;
  void OnDisable() override;

  // On the body, in this object's frame.
  const Vec3& anchor() const { return anchor_; }
  void SetAnchor(const Vec3& anchor);
  // The fixed end, in the world. With autoConfigureConnectedAnchor (the default) it is taken,
  // when the joint is enabled, as the anchor's world position.
  const Vec3& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vec3& point);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }
  float spring() const { return spring_; }
  void SetSpring(float spring);
  float damper() const { return damper_; }
  void SetDamper(float damper);
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);
  float tolerance() const { return tolerance_; }
  void SetTolerance(float tolerance);
  float massScale() const { return massScale_; }
  void SetMassScale(float scale);

 private:
  friend class PhysicsSystem;
  // Brings the rope in the scene up to date with the fields; run before each fixed step.
  void Sync();

  Vec3 anchor_;
  Vec3 connectedAnchor_;
  bool autoConfigure_ = true;
  float spring_ = 10;
  float damper_ = 0.2f;
  float minDistance_ = 0;
  float maxDistance_ = 0;
  float tolerance_ = 0.025f;
  float massScale_ = 1;

  PhysicsSystem* system_ = nullptr;
  SpringId id_;
  BodyId body_;  // the body the rope is on
  bool dirty_ = true;
  bool warned_ = false;
  std::size_t liveIndex_ = 0;
};

}  // namespace eng

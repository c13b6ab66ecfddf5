#pragma once
// A capsule that moves only when told to, sliding along what it meets, climbing steps up to
// stepOffset and slopes up to slopeLimit. It is a collider too: bodies bump into it and queries
// find it. The capsule stays upright whatever the object's rotation.
#include "engine/physics/collider.h"
#include "engine/physics/collision_flags.h"

namespace eng {

class CharacterController : public Collider {
  SF_TYPE(CharacterController)

  template <class V>
  void Fields(V& v) {
    v("center", center_);
    v("radius", radius_, FieldFlag::NonNegative);
    v("height", height_, FieldFlag::NonNegative);
    v("slopeLimit", slopeLimit_);
    v("stepOffset", stepOffset_);
    v("skinWidth", skinWidth_);
    v("minMoveDistance", minMoveDistance_);
  }

  // Moves by motion (metres, this call), and returns what it touched on the way.
  CollisionFlags Move(const Vec3& motion);
  // Moves at speed (metres per second; its vertical part is ignored) for this frame, with the
  // world's gravity pulling it down while it is off the ground. Returns isGrounded.
  bool SimpleMove(const Vec3& speed);

  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The velocity of the last move: how far it really got over the frame time.
  const Vec3& velocity() const { return velocity_; }

  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset; }
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width; }
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float distance) { minMoveDistance_ = distance; }

 protected:
  ShapeDesc Shape(const Vec3& scale) const override;
  Vec3 LocalCenter() const override { return center_; }
  bool IsCharacter() const override { return true; }

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  float slopeLimit_ = 45;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;

  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_;
  float fallSpeed_ = 0;  // SimpleMove's gravity, built up while off the ground
};

}  // namespace eng

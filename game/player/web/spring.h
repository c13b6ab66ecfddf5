#pragma once
// A damped spring on one number: the amplitude of a web line's wave. Kicked by a velocity, it
// swings about its target and settles.
namespace game {

class Spring {
 public:
  // Semi-implicit Euler: the position moves by the velocity just computed, which keeps a stiff
  // spring stable at frame steps.
  void Update(float deltaTime) {
    velocity_ += (strength_ * (target_ - value_) - damper_ * velocity_) * deltaTime;
    value_ += velocity_ * deltaTime;
  }
  void Reset() {
    velocity_ = 0;
    value_ = 0;
  }
  void SetValue(float value) { value_ = value; }
  void SetTarget(float target) { target_ = target; }
  void SetDamper(float damper) { damper_ = damper; }
  void SetStrength(float strength) { strength_ = strength; }
  void SetVelocity(float velocity) { velocity_ = velocity; }
  float Value() const { return value_; }
  float Velocity() const { return velocity_; }

 private:
  float strength_ = 0;
  float damper_ = 0;
  float target_ = 0;
  float velocity_ = 0;
  float value_ = 0;
};

}  // namespace game

/*
 * Range checks shared by the camera settings structs. Each message starts with the field name
 * passed in, so a caller can return it unchanged as its own problem text.
 */
#include "engine/camera/checked_fields.h"

#include <cmath>

namespace eng::camera_checks {
namespace {

std::string Number(float value) {
  std::string out;
  codec::WriteFloat(value, out);
  return out;
}

}  // namespace

std::string Finite(float value, const char* name) {
  if (std::isfinite(value)) return {};
  return std::string(name) + " must be a finite number";
}

std::string AtLeast(float value, float min, const char* name) {
  // The bound itself passes. NaN would fail the comparison anyway, but infinity is turned away
  // only by the finite test.
  if (std::isfinite(value) && value >= min) return {};
  return std::string(name) + " must be at least " + Number(min) + ", got " + Number(value);
}

std::string Between(float value, float min, float max, const char* name) {
  if (std::isfinite(value) && value >= min && value <= max) return {};
  return std::string(name) + " must be between " + Number(min) + " and " + Number(max) + ", got " +
         Number(value);
}

std::string FiniteVector(const Vec3& value, const char* name) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(value[i])) return std::string(name) + " must be finite";
  }
  return {};
}

std::string AtLeastVector(const Vec3& value, float min, const char* name) {
  for (int i = 0; i < 3; ++i) {
    // Stops at the first bad axis; the message gives the bound but not which axis broke it.
    if (!(std::isfinite(value[i]) && value[i] >= min)) {
      return std::string(name) + " must be at least " + Number(min) + " on every axis";
    }
  }
  return {};
}

}  // namespace eng::camera_checks

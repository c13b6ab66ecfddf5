#pragma once
// Checks for the camera settings structs, which read through CheckedStructCodec.
#include <string>

#include "engine/data/checked_struct_codec.h"
#include "engine/math/vec3.h"

namespace eng {

namespace camera_checks {
// Each is empty when the value is fine, else the problem in words for the error line.
std::string Finite(float value, const char* name);
std::string AtLeast(float value, float min, const char* name);
std::string Between(float value, float min, float max, const char* name);
std::string FiniteVector(const Vec3& value, const char* name);
std::string AtLeastVector(const Vec3& value, float min, const char* name);
}  // namespace camera_checks

}  // namespace eng

#pragma once
// One live floating number, as the renderer draws it: projected from its world position, its
// text in its colour at its size, faded by alpha.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

class FloatingNumberStyle;

class FloatingNumber {
 public:
  const FloatingNumberStyle& style() const { return *style_; }
  const std::string& text() const { return text_; }
  const Color& color() const { return color_; }
  float size() const { return size_; }
  float alpha() const { return alpha_; }
  float age() const { return age_; }
  // Where it is now: above its followed target while that exists.
  Vec3 position() const;

 private:
  friend class FloatingNumbers;

  const FloatingNumberStyle* style_ = nullptr;
  std::string text_;
  Color color_;
  float size_ = 1;
  float alpha_ = 1;
  float age_ = 0;
  float lifetime_ = 1;
  float riseSpeed_ = 0;
  Vec3 anchor_;  // world position it rises from (kept up to date while it follows a target)
  Vec3 offset_;  // from the followed target
  Ref<Transform> follow_;
  std::uint32_t generation_ = 1;
  std::uint64_t spawnOrder_ = 0;
  int pool_ = -1;
  int liveSlot_ = -1;  // place in the live list; -1 while pooled
};

}  // namespace eng

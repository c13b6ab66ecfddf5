#pragma once
// Draws a character as a simple figure: a torso, a head, arms and legs. No skinning: each part
// follows the humanoid bone node of its name below the object (Chest, Head, LeftHand, ...) when
// the model has one, else it stands where a person of this height would have it. Over the head
// the window shows the clip the character's animation player is playing and its phase, and limbs
// without bone nodes swing with that phase, so a clip can be told apart by eye. A figure whose
// animator built a humanoid rig is drawn a part per bone, posed as its clips say, in its colour
// and, where its pattern puts it, its accent colour.
#include <cstdint>
#include <string_view>

#include "engine/anim/animation_player.h"
#include "engine/anim/human_bone.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/render_scene/figure_pattern.h"
#include "engine/render_scene/shader_floats.h"

namespace eng {

class FigureRenderer : public Component, public IShaderFloatsRenderer {
  SF_TYPE(FigureRenderer)

  template <class V>
  void Fields(V& v) {
    v("color", color_);
    v("height", height_);
    v("castShadow", castShadow_);
    v("player", player_);
    v("accent", accent_);
    v("pattern", pattern_);
  }

  ~FigureRenderer() override;

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const Color& accent() const { return accent_; }
  void SetAccent(const Color& accent) { accent_ = accent; }
  FigurePattern pattern() const { return pattern_; }
  void SetPattern(FigurePattern pattern) { pattern_ = pattern; }
  // Metres from the feet (the object's origin) to the top of the head; at least 0.1.
  float height() const { return height_ > 0.1f ? height_ : 0.1f; }
  void SetHeight(float height) { height_ = height; }
  bool castShadow() const { return castShadow_; }
  void SetCastShadow(bool on) { castShadow_ = on; }

  // Named values the window's shader reads (see shader_floats.h); not saved with the object.
  ShaderFloats& shaderFloats() override { return shaderFloats_; }
  const ShaderFloats& shaderFloats() const { return shaderFloats_; }

  // The player whose clip shows: the one set, else the nearest one at or above this object.
  AnimationPlayer* player() const;
  void SetPlayer(AnimationPlayer* player) { player_ = player; }

  // The bone node found when the figure was enabled (or last refreshed); null when the model has
  // none or it has gone.
  Transform* bone(HumanBone bone) const;
  // Looks the bone nodes up again, after the model below changed.
  void RefreshBones();

  struct Clip {
    std::string_view name;  // empty when nothing plays
    float phase = 0;        // within the cycle, 0..1
  };
  // The current state of the player's first layer.
  Clip CurrentClip() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;

  Color color_{0.85f, 0.2f, 0.2f, 1};
  Color accent_{0.15f, 0.15f, 0.2f, 1};
  FigurePattern pattern_ = FigurePattern::Plain;
  float height_ = 1.8f;
  bool castShadow_ = true;
  ShaderFloats shaderFloats_;
  Ref<AnimationPlayer> player_;
  Ref<Transform> bones_[kHumanBoneCount];
  std::int32_t listIndex_ = -1;
};

}  // namespace eng

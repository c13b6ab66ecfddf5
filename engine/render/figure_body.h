#pragma once
// A rigged figure drawn a part per bone: each bone from its joint to the next joint down the
// limb (the hand and foot out along their own bone), a pelvis and a chest block, a neck and a
// head, proportioned by the figure's height. The figure's pattern says which parts take its
// accent colour, so that skins of one character read apart at a glance.
#include "engine/anim/human_bone.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/render_scene/figure_pattern.h"

namespace eng {

class DrawBatches;
class FigureRenderer;

struct FigureBody {
  float height = 1.8f;
  Vec3 joint[kHumanBoneCount];  // each bone node's world position
  Quat turn[kHumanBoneCount];   // and world rotation
  Vec3 labelPoint;
  Bounds bounds;
};

// False when the figure has no full rig (it is drawn as a plain figure then).
bool PoseFigureBody(const FigureRenderer& figure, FigureBody& outBody);
void AppendFigureBody(const FigureBody& body, const Color& color, const Color& accent,
                      FigurePattern pattern, DrawBatches& out);

}  // namespace eng

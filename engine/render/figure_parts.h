#pragma once
// A figure's joints in the world for one frame, and the shapes drawn between them. Each joint is
// the bone node's position when the model has that node; otherwise it stands where a person of
// the figure's height would have it, with arms and legs swinging by the clip's phase (a full
// stride per cycle), so a playing clip shows even on a model without bones.
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class DrawBatches;
class FigureRenderer;

struct FigurePose {
  float height = 1.8f;  // in world metres
  Quat facing;          // the figure's rotation
  Vec3 pelvis;
  Vec3 neck;
  Vec3 head;
  Vec3 shoulder[2];  // left, right
  Vec3 hand[2];
  Vec3 hip[2];
  Vec3 foot[2];
  Vec3 labelPoint;  // above the head
  Bounds bounds;    // around every part
};

// The largest swing of a limb from hanging straight, in degrees.
inline constexpr float kLimbSwingDegrees = 30;

FigurePose PoseFigure(const FigureRenderer& figure);
void AppendFigureParts(const FigurePose& pose, const Color& color, DrawBatches& out);

}  // namespace eng

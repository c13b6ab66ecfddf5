/*
 * Reduces a figure to a few world-space joints, then draws a box for the torso, a sphere for the
 * head and four capsules for the limbs. PoseFigure prefers the bones for neck, head, hands and
 * feet and falls back to fixed proportions, but pelvis, shoulders and hips come from the
 * proportions even on a rigged model. AppendFigureParts reads nothing but the pose, so it needs no
 * access to the figure.
 */
#include "engine/render/figure_parts.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/render/draw_batches.h"
#include "engine/render_scene/figure_renderer.h"

namespace eng {

namespace {

constexpr float kTau = 6.28318530718f;

// Proportions of the height, feet at 0.
constexpr float kPelvisY = 0.52f;
constexpr float kNeckY = 0.84f;
constexpr float kHeadY = 0.93f;
constexpr float kHeadSize = 0.15f;
constexpr float kShoulderX = 0.17f;
constexpr float kHipX = 0.08f;
constexpr float kArmLength = 0.36f;
constexpr float kArmRadius = 0.04f;
constexpr float kLegRadius = 0.055f;
constexpr float kTorsoWidth = 0.26f;
constexpr float kTorsoDepth = 0.15f;

// Coordinates are shares of the height, feet at 0. The matrix must have unit scale, because h
// already includes the transform's scale and would otherwise apply it twice.
struct Frame {
  Mat4 toWorld;
  float h;
  Vec3 Point(float x, float y, float z) const {
    return toWorld.MultiplyPoint3x4({x * h, y * h, z * h});
  }
};

Vec3 Joint(const FigureRenderer& figure, HumanBone bone, const Vec3& fallback) {
  const Transform* node = figure.bone(bone);
  return node ? node->position() : fallback;
}

// A limb hanging from root by length, turned about the figure's sideways axis by degrees.
Vec3 Swung(const Frame& f, const Vec3& localRoot, float length, float degrees) {
  const float a = degrees * (kTau / 360.0f);
  // Zero degrees hangs straight down. An arm of 0.36 at 30 degrees ends 0.312 below its root and
  // 0.18 along positive z, all still in shares of the height.
  const Vec3 local = localRoot + Vec3{0, -std::cos(a), std::sin(a)} * length;
  return f.Point(local.x, local.y, local.z);
}

// A round-ended limb from a to b.
void Limb(const Vec3& a, const Vec3& b, float radius, const Color& color, DrawBatches& out) {
  const Vec3 d = b - a;
  const float length = d.Magnitude();
  const Quat turn = length > 1e-5f ? Quat::FromToRotation(Vec3::up, d / length) : Quat::identity;
  const Mat4 placement = Mat4::TRS((a + b) * 0.5f, turn, Vec3::one);
  // The radius is in world units here, so callers multiply it by the height first. The extra
  // diameter in the length puts a round end past each joint.
  out.AddShape(PrimitiveShape::Capsule, placement, {radius * 2, length + radius * 2, radius * 2},
               color);
}

}  // namespace

FigurePose PoseFigure(const FigureRenderer& figure) {
  const Transform& t = figure.transform();
  FigurePose p;
  p.height = figure.height() * t.lossyScale().y;
  p.facing = t.rotation();
  const Frame f{Mat4::TRS(t.position(), t.rotation(), Vec3::one), p.height};
  // The sine makes the cycle join up: phase 0.25 gives 30 degrees, 0.5 gives 0, 0.75 gives -30,
  // and 1 is back at 0.
  const float swing = kLimbSwingDegrees * std::sin(kTau * figure.CurrentClip().phase);

  p.pelvis = f.Point(0, kPelvisY, 0);
  // The torso's top follows the upper chest, or the chest, when the model has them.
  p.neck =
      Joint(figure, HumanBone::UpperChest, Joint(figure, HumanBone::Chest, f.Point(0, kNeckY, 0)));
  p.head = Joint(figure, HumanBone::Head, f.Point(0, kHeadY, 0));
  const HumanBone hands[2] = {HumanBone::LeftHand, HumanBone::RightHand};
  const HumanBone feet[2] = {HumanBone::LeftFoot, HumanBone::RightFoot};
  // At phase 0.25 the left leg gets -30 degrees and the left arm 30, and the right side gets the
  // reverse. The swing moves only hands and feet that have no bone.
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;  // left is -x
    const Vec3 shoulder{sign * kShoulderX, kNeckY - 0.03f, 0};
    const Vec3 hip{sign * kHipX, kPelvisY, 0};
    // Opposite arm and leg swing together, as in a walk.
    const float legSwing = sign * swing;
    p.shoulder[side] = f.Point(shoulder.x, shoulder.y, shoulder.z);
    p.hip[side] = f.Point(hip.x, hip.y, hip.z);
    p.hand[side] = Joint(figure, hands[side], Swung(f, shoulder, kArmLength, -legSwing));
    // The leg is as long as the hip is high, so a foot hanging straight lands exactly at height 0.
    // At the full 30 degrees it lifts by about 0.07 of the height.
    p.foot[side] = Joint(figure, feet[side], Swung(f, hip, kPelvisY, legSwing));
  }

  p.labelPoint = p.head + t.rotation() * Vec3::up * (p.height * 0.2f);
  // Begins at the head with no size and grows over the other joints. The margin is added to the
  // half-sizes, so a height of 1.8 gets 0.27 on each side.
  p.bounds = Bounds(p.head, Vec3::zero);
  for (const Vec3& v : {p.pelvis, p.neck, p.hand[0], p.hand[1], p.foot[0], p.foot[1], p.shoulder[0],
                        p.shoulder[1], p.hip[0], p.hip[1]}) {
    p.bounds.Encapsulate(v);
  }
  // Room for the parts' own thickness around the joints.
  p.bounds.extents = p.bounds.extents + Vec3::one * (p.height * kHeadSize);
  return p;
}

void AppendFigureParts(const FigurePose& p, const Color& color, DrawBatches& out) {
  const float h = p.height;
  const Vec3 up = p.neck - p.pelvis;
  const float torsoLength = up.Magnitude();
  // Upright, the torso faces where the figure does; a leaning spine tilts it from there.
  const Vec3 figureUp = p.facing * Vec3::up;
  const Quat lean =
      torsoLength > 1e-5f ? Quat::FromToRotation(figureUp, up / torsoLength) : Quat::identity;
  // The facing is applied first and the lean second, because the lean is measured between two
  // world directions. Swapping them would tilt the torso about the wrong axis on a turned figure.
  const Quat turn = lean * p.facing;
  out.AddShape(PrimitiveShape::Box, Mat4::TRS((p.pelvis + p.neck) * 0.5f, turn, Vec3::one),
               {kTorsoWidth * h, torsoLength, kTorsoDepth * h}, color);
  const Color skin = Color::Lerp(color, Color::white, 0.45f);
  out.AddShape(PrimitiveShape::Sphere, Mat4::Translate(p.head), Vec3::one * (kHeadSize * h), skin);
  for (int side = 0; side < 2; ++side) {
    Limb(p.shoulder[side], p.hand[side], kArmRadius * h, color, out);
    Limb(p.hip[side], p.foot[side], kLegRadius * h, color, out);
  }
}

}  // namespace eng

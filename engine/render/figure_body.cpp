/*
 * Copies each bone's world position and rotation into a FigureBody, then turns that snapshot into
 * capsules, boxes and spheres in a DrawBatches. AppendFigureBody reads the joints unchecked, so
 * PoseFigureBody must have returned true first. Limbs stretch between joints, while thicknesses
 * and block sizes are shares of the world height. The pattern picks the colours, and Armour also
 * adds a sphere at the top of each arm.
 */
#include "engine/render/figure_body.h"

#include "engine/core/transform.h"
#include "engine/math/mat4.h"
#include "engine/render/draw_batches.h"
#include "engine/render_scene/figure_renderer.h"

namespace eng {
namespace {

using B = HumanBone;

constexpr int I(HumanBone b) { return static_cast<int>(b); }

// Thicknesses as shares of the height.
constexpr float kUpperArm = 0.034f;
constexpr float kLowerArm = 0.029f;
constexpr float kUpperLeg = 0.05f;
constexpr float kLowerLeg = 0.04f;
constexpr float kHeadSize = 0.125f;

// Holds references to the body and the batches, so it must not outlive them. Sizes given to its
// methods are shares of h, while Limb's end points are already world positions.
struct Painter {
  const FigureBody& body;
  DrawBatches& out;
  float h;

  // A round-ended part from a to b.
  void Limb(const Vec3& a, const Vec3& b, float radius, const Color& color) const {
    const Vec3 d = b - a;
    const float length = d.Magnitude();
    // The capsule stands along its local y axis and is turned from there onto the limb. Two joints
    // that coincide give no direction to divide out, so the part stays unturned and shrinks to a
    // ball.
    const Quat turn = length > 1e-5f ? Quat::FromToRotation(Vec3::up, d / length) : Quat::identity;
    // One radius is added beyond each joint so that neighbouring limbs overlap in their round
    // ends. With h 1.8, radius 0.034 and joints 0.3 apart, the capsule is 0.1224 wide and 0.4224
    // long.
    out.AddShape(PrimitiveShape::Capsule, Mat4::TRS((a + b) * 0.5f, turn, Vec3::one),
                 {radius * 2 * h, length + radius * 2 * h, radius * 2 * h}, color);
  }
  // A block turned with a bone, its centre at local offset from the bone's joint.
  void Block(HumanBone bone, const Vec3& localCentre, const Vec3& size, const Color& color) const {
    const Quat& turn = body.turn[I(bone)];
    // The offset is scaled to world size and then turned with the bone, so the block keeps its
    // place on the bone in any pose.
    const Vec3 centre = body.joint[I(bone)] + turn * (localCentre * h);
    out.AddShape(PrimitiveShape::Box, Mat4::TRS(centre, turn, Vec3::one), size * h, color);
  }
};

struct Palette {
  Color suit, accent, face;
  Color Of(bool accented) const { return accented ? accent : suit; }
};

// Four capsules run from shoulder to finger, each starting at the joint where the last one ended,
// so a bent arm stays connected. Stripes accents the upper arm and Armour the forearm; the hand is
// accented by both Suit and Armour.
void Arm(const Painter& p, const Palette& c, FigurePattern pattern, HumanBone shoulder,
         HumanBone upper, HumanBone lower, HumanBone hand, HumanBone finger) {
  const FigureBody& b = p.body;
  const bool stripes = pattern == FigurePattern::Stripes;
  const bool armour = pattern == FigurePattern::Armour;
  p.Limb(b.joint[I(shoulder)], b.joint[I(upper)], kUpperArm * 0.9f, c.suit);
  p.Limb(b.joint[I(upper)], b.joint[I(lower)], kUpperArm, c.Of(stripes));
  p.Limb(b.joint[I(lower)], b.joint[I(hand)], kLowerArm, c.Of(armour));
  // At 0.075 of the height the sphere is wider than the upper arm's 0.068, so it shows around the
  // limb's round end.
  if (armour)
    p.out.AddShape(PrimitiveShape::Sphere, Mat4::Translate(b.joint[I(upper)]),
                   Vec3::one * (0.075f * p.h), c.accent);
  const bool gloves = pattern == FigurePattern::Suit || armour;
  p.Limb(b.joint[I(hand)], b.joint[I(finger)], 0.03f, c.Of(gloves));
}

void Leg(const Painter& p, const Palette& c, FigurePattern pattern, HumanBone upper,
         HumanBone lower, HumanBone foot) {
  const FigureBody& b = p.body;
  p.Limb(b.joint[I(upper)], b.joint[I(lower)], kUpperLeg, c.Of(pattern == FigurePattern::Stripes));
  p.Limb(b.joint[I(lower)], b.joint[I(foot)], kLowerLeg, c.Of(pattern == FigurePattern::Armour));
  const bool boots = pattern == FigurePattern::Suit || pattern == FigurePattern::Armour;
  // The foot points forward from the ankle, flat on the ground at rest.
  p.Block(foot, {0, -0.012f, 0.04f}, {0.055f, 0.04f, 0.14f}, c.Of(boots));
}

}  // namespace

// Stops at the first bone without a node. Joints before it have been overwritten by then and the
// rest have not, so outBody must not be drawn after a false return.
bool PoseFigureBody(const FigureRenderer& figure, FigureBody& outBody) {
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const Transform* node = figure.bone(static_cast<HumanBone>(i));
    if (!node) return false;
    outBody.joint[i] = node->position();
    outBody.turn[i] = node->rotation();
  }
  const Transform& t = figure.transform();
  // Only the vertical scale counts: a figure 1.8 high with a y scale of 2 gives 3.6, and the parts
  // thicken with it.
  outBody.height = figure.height() * t.lossyScale().y;
  const Vec3& head = outBody.joint[I(B::Head)];
  // The offset follows the figure's own up, not the world's, so the label tilts with a figure that
  // lies down.
  outBody.labelPoint = head + t.rotation() * Vec3::up * (outBody.height * 0.25f);
  // Starts as a zero-size box on a real joint, so that nothing but the figure's own joints
  // stretches it. The margin added afterwards goes on the half-sizes, so it applies on each side:
  // 0.27 for a height of 1.8.
  outBody.bounds = Bounds(head, Vec3::zero);
  for (const Vec3& joint : outBody.joint) outBody.bounds.Encapsulate(joint);
  // Room for the head above its joint, the parts' thickness and the feet.
  outBody.bounds.extents = outBody.bounds.extents + Vec3::one * (outBody.height * 0.15f);
  return true;
}

void AppendFigureBody(const FigureBody& body, const Color& color, const Color& accent,
                      FigurePattern pattern, DrawBatches& out) {
  const Painter p{body, out, body.height};
  // The face has to stand out from the suit: Plain lightens the main colour, Suit takes the
  // accent, and the remaining patterns darken the main colour by a fifth.
  const Palette c{color, accent,
                  pattern == FigurePattern::Plain  ? Color::Lerp(color, Color::white, 0.45f)
                  : pattern == FigurePattern::Suit ? accent
                                                   : Color::Lerp(color, Color::black, 0.2f)};
  const bool armour = pattern == FigurePattern::Armour;
  // Pelvis, belly and chest, each turned with its bone.
  p.Block(B::Hips, {0, 0.01f, 0}, {0.2f, 0.09f, 0.12f}, c.suit);
  p.Block(B::Spine, {0, 0.05f, 0}, {0.19f, 0.1f, 0.11f}, c.suit);
  p.Block(B::Chest, {0, 0.055f, 0.004f}, {0.24f, 0.12f, 0.14f}, c.Of(armour));
  p.Block(B::UpperChest, {0, 0.035f, 0}, {0.27f, 0.07f, 0.14f},
          c.Of(pattern == FigurePattern::Stripes));
  p.Limb(body.joint[I(B::Neck)], body.joint[I(B::Head)], 0.03f, c.suit);
  const Quat& headTurn = body.turn[I(B::Head)];
  // The sphere is lifted along the head's own up, so a nod swings it about the joint. Its
  // half-height is 0.0625 and the lift 0.055, which leaves the joint just inside the sphere, where
  // the neck capsule meets it.
  const Vec3 headCentre = body.joint[I(B::Head)] + headTurn * (Vec3::up * (0.055f * p.h));
  out.AddShape(PrimitiveShape::Sphere, Mat4::TRS(headCentre, headTurn, Vec3::one),
               Vec3{0.105f, kHeadSize, 0.115f} * p.h, c.face);
  // Eyes show which way the head faces.
  p.Block(B::Head, {0, 0.065f, 0.05f}, {0.07f, 0.022f, 0.02f}, Color::white);
  Arm(p, c, pattern, B::LeftShoulder, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand,
      B::LeftIndexProximal);
  Arm(p, c, pattern, B::RightShoulder, B::RightUpperArm, B::RightLowerArm, B::RightHand,
      B::RightIndexProximal);
  Leg(p, c, pattern, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot);
  Leg(p, c, pattern, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot);
}

}  // namespace eng

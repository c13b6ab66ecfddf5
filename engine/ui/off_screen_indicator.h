#pragma once
// Points at every enabled OffScreenTarget that the main camera does not see: an arrow at the edge
// of the screen, turned toward the target and tinted in its colour, with the target's icon just
// inside it. A target in view (in front of the camera and inside the picture) shows nothing.
//
// The indicator's rect must cover the screen (stretched under a root canvas); its marks are
// widgets below it, made when more targets are enabled than it has marks, so a steady frame
// allocates nothing. marks() holds what the last frame showed, for headless runs to read.
//
// A mark that would land on one of the keepClear rects (the joystick in a screen corner) slides
// along its edge to the nearer side of the rect, so it never hides the control under it.
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng {

class Camera;
class Image;
class OffScreenTarget;
class RectTransform;

struct OffScreenMark {
  Ref<OffScreenTarget> target;
  bool shown = false;
  Vec2 position;    // in the indicator's units, from its lower-left corner
  float angle = 0;  // degrees anticlockwise from +x: the way to the target
};

class OffScreenIndicator final : public Component {
  SF_TYPE(OffScreenIndicator)

  std::string arrowSprite = "indicator_arrow";
  Vec2 arrowSize{36, 36};
  Vec2 iconSize{30, 30};
  float edgeMargin = 30;  // from the screen's edge to the arrow's centre
  std::vector<Ref<RectTransform>> keepClear;

  template <class V>
  void Fields(V& v) {
    v("arrowSprite", arrowSprite);
    v("arrowSize", arrowSize);
    v("iconSize", iconSize);
    v("edgeMargin", edgeMargin, FieldFlag::NonNegative);
    v("keepClear", keepClear);
  }

  void LateUpdate() override;

  const std::vector<OffScreenMark>& marks() const { return marks_; }

  // Where the mark goes for a viewport point (x, y from 0 to 1, z the distance in front of the
  // camera): false when the point is in view; otherwise the edge position in a rect of the size
  // and the way to the point.
  static bool Place(const Vec3& viewport, Vec2 size, float margin, Vec2& outPosition,
                    float& outAngle);

  // An area to keep clear, in the indicator's units from its lower-left corner.
  struct Area {
    Vec2 min, max;
  };
  // The edge position of Place moved out of the areas (each grown by half the arrow's size)
  // along the edge it is on, to the nearer side that stays on that edge; left as it is when
  // neither does.
  static Vec2 KeepClear(Vec2 position, Vec2 size, float margin, Vec2 arrowSize,
                        std::span<const Area> areas);

 private:
  struct Widgets {
    Ref<GameObject> root;
    Ref<RectTransform> rect;
    Ref<Transform> arrow;
    Ref<Image> arrowImage;
    Ref<RectTransform> iconRect;
    Ref<Image> icon;
  };

  void Show(std::size_t index, const Ref<OffScreenTarget>& target, const Camera* camera, Vec2 size);
  Widgets& WidgetsAt(std::size_t index);
  void HideFrom(std::size_t index);

  void MeasureAreas(Vec2 size);

  std::vector<OffScreenMark> marks_;
  std::vector<Widgets> widgets_;
  std::vector<Area> areas_;  // this frame's keepClear rects, in our units
};

}  // namespace eng

#pragma once
// The 2D layout of a widget: where it hangs in its parent's rect (anchors), the point it turns
// and scales about (pivot), how much bigger than the anchor span it is (sizeDelta) and how far its
// pivot sits from the anchor point (anchoredPosition).
//
// The object's Transform stays the one record of where the widget is: its local position is the
// anchor point plus the anchored position, so code that moves a widget through its Transform and
// code that sets the anchored position agree, and rotation about z and scale are the Transform's.
// When a rect changes size or pivot its children keep their anchored positions, and children
// stretched between anchors grow with it.
//
// In data a widget is placed by its anchoredPosition field; the node's own position is not meant
// for widgets (it would be read against the parent's size before the canvas is fitted).
//
// Units: a root canvas's rect is the screen divided by the canvas scale, and its transform maps
// those units onto screen pixels (origin bottom-left, +y up), so a widget's world position is its
// pivot on the screen, in pixels.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// An anchored position as written in data. It is applied once, when the rect wakes, because the
// anchor point it is measured from depends on the parent's size, which is only known then.
struct AuthoredPosition {
  Vec2 value;
  bool pending = false;
};

template <>
struct FieldCodec<AuthoredPosition> {
  static void Read(const nlohmann::json& j, AuthoredPosition& v, LoadContext& ctx) {
    FieldCodec<Vec2>::Read(j, v.value, ctx);
    v.pending = true;
  }
  static void Write(const AuthoredPosition& v, std::string& out) {
    FieldCodec<Vec2>::Write(v.value, out);
  }
};

class RectTransform final : public Component {
  SF_TYPE(RectTransform)

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Changing anchors or pivot keeps the anchored position (the rect moves with its pivot).
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // The rect's size in its own units, and the rect itself relative to the pivot.
  Vec2 size() const;
  UiRect rect() const;
  // Sets the size along one axis (0 x, 1 y) through sizeDelta, whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rect's corners on the screen in pixels: lower left, upper left, upper right, lower right.
  std::array<Vec2, 4> ScreenCorners() const;
  Vec2 ScreenCenter() const;
  // The screen point in the rect's own units (relative to the pivot); false when the rect is
  // scaled flat and no point maps onto it.
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // The rect of the parent object, when it has one.
  RectTransform* parentRect() const;
  // True while a root canvas drives this rect from the screen size.
  bool drivenByCanvas() const { return canvasDriven_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    v("anchoredPosition", authored_);
  }

 private:
  friend class Canvas;
  friend class LayoutGroup;
  friend class UiSystem;

  Vec2 AnchorReference() const;
  template <class F>
  void Reshape(F change);
  void RectChanged(Vec2 oldSize, Vec2 oldPivot);
  void ParentReshaped(Vec2 oldParentSize, Vec2 oldParentPivot, Vec2 newParentSize,
                      Vec2 newParentPivot);
  void SizeChanged();
  void NotifyParentLayout();
  void DriveFromCanvas(Vec2 size);
  void ReleaseFromCanvas();
  // Layout groups place a child along one axis from its parent's top-left corner in one step.
  void PlaceAlongAxis(int axis, float position, float size, bool setSize);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  AuthoredPosition authored_;
  bool canvasDriven_ = false;
  Vec2 canvasSize_;
  bool layoutQueued_ = false;
  std::uint32_t layoutStamp_ = 0;
  mutable const Transform* cachedParent_ = nullptr;  // compared only, never followed
  mutable Ref<RectTransform> cachedParentRect_;
};

// The rect of the object, added when it has none (every widget needs one).
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace eng

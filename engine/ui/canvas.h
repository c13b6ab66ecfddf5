#pragma once
// The root of a widget tree, or a nested canvas that sorts on its own.
//
// A root canvas (no enabled canvas above it) covers the screen: its rect is the screen divided by
// its scale and its transform puts that rect on the screen in pixels. The scale follows the screen
// against a reference resolution, blending the width and height ratios geometrically by
// matchWidthOrHeight (0 follows the width, 1 the height, 0.5 between): at the reference size it
// is 1, and a screen twice as wide and twice as tall doubles it.
//
// Canvases draw and take taps in sorting order, lower first; a nested canvas uses its parent's
// order unless overrideSorting gives it its own. At equal orders, later in the hierarchy is on top.
// A canvas takes taps only with an enabled CanvasRaycaster beside it; widgets belong to the
// nearest canvas above them.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec2.h"

namespace eng {

class Canvas final : public Component {
  SF_TYPE(Canvas)

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);

  // No enabled canvas on an active object above this one.
  bool isRootCanvas() const;
  // The canvas whose sorting order this one draws and takes taps with: itself when it is a root
  // or overrides sorting, otherwise the nearest such canvas above.
  const Canvas& sortingCanvas() const;
  int renderOrder() const { return sortingCanvas().sortingOrder_; }
  // The scale of the root canvas above (or of this one): screen pixels per canvas unit.
  float scaleFactor() const;

  static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("sortingOrder", sortingOrder_);
    v("overrideSorting", overrideSorting_);
    v("referenceResolution", referenceResolution_);
    v("matchWidthOrHeight", matchWidthOrHeight_);
  }

 private:
  friend class UiSystem;
  void FitScreen(Vec2 screen);

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Vec2 referenceResolution_{1920, 1080};
  float matchWidthOrHeight_ = 0.5f;
  float scale_ = 1;
  int registryIndex_ = -1;
};

// The nearest canvas at or above the object, enabled and on an active object; nullptr if none.
Canvas* NearestCanvas(const GameObject& object);

}  // namespace eng

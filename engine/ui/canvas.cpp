/*
 * Fits root canvases to the screen and finds which canvas settles the sorting or scale of another.
 * Awake, OnEnable and the resolution and match setters all end in FitScreen, which sizes a root
 * and releases a nested canvas. The lookups walk the parents afresh on each call, so a canvas
 * disabled or moved above counts at once, while scale_ changes only in FitScreen.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_clamp.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// "Enabled" by the flags rather than by the live state, so the answer is right already while a
// tree is being woken, before the OnEnables above have run.
bool Counts(const Canvas& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

const Canvas* CanvasAbove(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    const Canvas* c = t->gameObject().GetComponent<Canvas>();
    if (c && Counts(*c)) return c;
  }
  return nullptr;
}

}  // namespace

Canvas* NearestCanvas(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    Canvas* c = t->gameObject().GetComponent<Canvas>();
    if (c && Counts(*c)) return c;
  }
  return nullptr;
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  referenceResolution_ = resolution;
  // Without a UI system the value is just stored, and the fit in Awake picks it up.
  if (UiSystem* ui = UiSystem::Find(world())) FitScreen(ui->screenSize());
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = ClampUnit(match);
  if (UiSystem* ui = UiSystem::Find(world())) FitScreen(ui->screenSize());
}

bool Canvas::isRootCanvas() const { return CanvasAbove(*this) == nullptr; }

const Canvas& Canvas::sortingCanvas() const {
  const Canvas* at = this;
  while (!at->overrideSorting_) {
    const Canvas* above = CanvasAbove(*at);
    if (!above) break;
    at = above;
  }
  return *at;
}

float Canvas::scaleFactor() const {
  const Canvas* at = this;
  while (const Canvas* above = CanvasAbove(*at)) at = above;
  return at->scale_;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
  // The logarithms below need positive ratios, so an empty screen or reference gives a neutral
  // scale.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float t = ClampUnit(matchWidthOrHeight);
  // For a 3840x1080 screen, a 1920x1080 reference and a match of 0.5, the logs are 1 and 0, their
  // blend is 0.5 and the scale is about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::FitScreen(Vec2 screen) {
  RectTransform& rect = EnsureRectTransform(gameObject());
  if (!isRootCanvas()) {
    rect.ReleaseFromCanvas();
    return;
  }
  scale_ = ScaleFor(screen, referenceResolution_, matchWidthOrHeight_);
  const Vec2 pivot = rect.pivot();
  transform().SetLocalRotation(Quat{});
  transform().SetLocalScale({scale_, scale_, 1});
  // The position is where the pivot lands: a centred pivot on a 1920x1080 screen goes to (960,
  // 540), so the rect starts at the origin.
  transform().SetPosition({screen.x * pivot.x, screen.y * pivot.y, 0});
  rect.DriveFromCanvas(screen / scale_);
}

// Fitted at Awake already, so that the widgets below, which wake after it, measure their anchors
// against the screen.
void Canvas::Awake() { FitScreen(UiSystem::Of(world()).screenSize()); }

void Canvas::OnEnable() {
  UiSystem& ui = UiSystem::Of(world());
  ui.RegisterCanvas(*this);
  FitScreen(ui.screenSize());
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(world())) ui->UnregisterCanvas(*this);
}

}  // namespace eng

SF_REGISTER(eng::Canvas, "Eng.Canvas", SF_BASES(eng::Component));

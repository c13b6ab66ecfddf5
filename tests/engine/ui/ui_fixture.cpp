/*
 * Builds the canvas and widgets that UI tests act on. The constructor makes the HUD canvas first,
 * since widgets without a parent go under it. The image and button helpers build on Widget, and
 * the driver advances the world through the fixture's own Step.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/canvas_raycaster.h"

namespace eng::test {

UiFixture::UiFixture() : driver_(world(), [this] { Step(); }) { RootCanvas("HUD", 0); }

Canvas& UiFixture::RootCanvas(std::string name, int sortingOrder) {
  GameObject& o = CreateObject(std::move(name));
  o.AddComponent<RectTransform>();
  Canvas& canvas = o.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  o.AddComponent<CanvasRaycaster>();
  // Only the first root canvas becomes the HUD; later ones leave it in place.
  if (!hud_) hud_ = &o;
  return canvas;
}

GameObject& UiFixture::Widget(std::string name, Vec2 center, Vec2 size, GameObject* parent) {
  GameObject& o = CreateObject(std::move(name), parent ? parent : hud_);
  RectTransform& rect = o.AddComponent<RectTransform>();
  // Both anchors at the corner make the size delta the full size.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(center);
  return o;
}

Image& UiFixture::ImageWidget(std::string name, Vec2 center, Vec2 size, GameObject* parent) {
  return Widget(std::move(name), center, size, parent).AddComponent<Image>();
}

Button& UiFixture::ButtonWidget(std::string name, Vec2 center, Vec2 size, GameObject* parent) {
  GameObject& o = ImageWidget(std::move(name), center, size, parent).gameObject();
  return o.AddComponent<Button>();
}

}  // namespace eng::test

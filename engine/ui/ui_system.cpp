/*
 * Keeps the registries of graphics and canvases that hit testing and drawing walk, and holds the
 * screen size, fonts and focused input field they share. Each registered item stores its own slot
 * in the registry, which makes removal quick but leaves the lists in no lasting order. The system
 * adds itself to the world when built and removes itself when destroyed; in between, the world's
 * late call settles the layout.
 */
#include "engine/ui/ui_system.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

namespace {

template <class T>
void AddIndexed(std::vector<T*>& list, T& item, int& index) {
  // A negative index marks an item as not registered, so registering twice adds it once.
  if (index >= 0) return;
  index = static_cast<int>(list.size());
  list.push_back(&item);
}

// Swap-remove; the moved item learns its new place through setIndex.
template <class T, class F>
void RemoveIndexed(std::vector<T*>& list, int& index, F setIndex) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  T* last = list.back();
  list[static_cast<std::size_t>(index)] = last;
  // Removing A from [A, B, C] moves C to slot 0 and tells it so, leaving [C, B]. When the item is
  // itself the last, this writes its own index back, so the -1 has to come afterwards.
  setIndex(*last, index);
  list.pop_back();
  index = -1;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  // Panels wake their graphics the first time they show, mid-play: with room for a whole game's
  // UI set aside here, showing one never grows the registry during a frame.
  graphics_.reserve(kReservedGraphics);
  canvases_.reserve(kReservedCanvases);
  world_.AddSystem(*this);
}

UiSystem& UiSystem::Of(World& world) { return world.Service<UiSystem>(); }

UiSystem* UiSystem::Find(const World& world) { return world.FindService<UiSystem>(); }

UiSystem::~UiSystem() { world_.RemoveSystem(*this); }

void UiSystem::SetScreenSize(Vec2 pixels) {
  // The negated comparison refuses NaN along with zero and negative sizes.
  if (!(pixels.x > 0) || !(pixels.y > 0)) {
    Log::Error("UI screen size must be positive, got " + std::to_string(pixels.x) + " x " +
               std::to_string(pixels.y));
    return;
  }
  screen_ = pixels;
  for (std::size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->FitScreen(screen_);
}

void UiSystem::SetFonts(std::shared_ptr<const UiFonts> fonts) {
  if (!fonts || fonts == fonts_) return;
  fonts_ = std::move(fonts);
  for (Graphic* g : graphics_) {
    // The kind check is what makes the static_cast valid.
    if (g->kind() == GraphicKind::Text) static_cast<Text*>(g)->LayoutChanged();
  }
}

void UiSystem::RegisterGraphic(Graphic& graphic) {
  AddIndexed(graphics_, graphic, graphic.registryIndex_);
}

void UiSystem::UnregisterGraphic(Graphic& graphic) {
  RemoveIndexed(graphics_, graphic.registryIndex_, [](Graphic& g, int i) { g.registryIndex_ = i; });
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
  AddIndexed(canvases_, canvas, canvas.registryIndex_);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
  RemoveIndexed(canvases_, canvas.registryIndex_, [](Canvas& c, int i) { c.registryIndex_ = i; });
}

GameObject* UiSystem::FindControl(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const std::size_t cut = path.find('/');
  const std::string_view first = path.substr(0, cut);
  // "Menu/Play/Label" splits into "Menu" and "Play/Label"; "Menu/" leaves the rest empty and names
  // the root itself.
  const std::string_view rest = cut == std::string_view::npos ? "" : path.substr(cut + 1);
  for (const auto& scene : world_.scenes()) {
    if (!scene->isLoaded()) continue;
    for (GameObject* root : scene->roots()) {
      // Roots may share a name: when the rest is not found below one, the search goes on to the
      // next.
      if (root->name() != first) continue;
      if (rest.empty()) return root;
      if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
    }
  }
  // The whole path is tried again below each root canvas, so a control can be named without its
  // canvas; a match from the scene roots comes first.
  for (const Canvas* canvas : canvases_) {
    if (!canvas->isRootCanvas()) continue;
    if (Transform* found = canvas->transform().Find(path)) return &found->gameObject();
  }
  return nullptr;
}

// Says nothing about what lies on top of the object; Uncovered answers that.
bool UiSystem::Reachable(const GameObject& object) const {
  if (!object.activeInHierarchy() || !GroupsBlockRaycasts(object)) return false;
  const Canvas* canvas = NearestCanvas(object);
  if (!canvas) return false;
  const CanvasRaycaster* raycaster = canvas->gameObject().GetComponent<CanvasRaycaster>();
  return raycaster && raycaster->enabled();
}

InputField* UiSystem::focusedInputField() const { return focused_.Get(); }

void UiSystem::SetFocus(InputField* field) { focused_ = field; }

void UiSystem::TypeText(std::string_view utf8) {
  if (InputField* f = focused_.Get()) f->AppendText(utf8);
}

void UiSystem::EraseText() {
  if (InputField* f = focused_.Get()) f->DeleteBackward();
}

void UiSystem::SubmitText() {
  if (InputField* f = focused_.Get()) f->DeactivateInputField();
}

std::optional<float> UiSystem::SampleSpriteAlpha(std::string_view sprite, Vec2 uv) const {
  // No sampler gives nullopt, which a caller can tell from an alpha of 0.
  if (!alphaSampler_) return std::nullopt;
  return alphaSampler_(sprite, uv);
}

// UiEvents lays out before it delivers pointer events; this call settles what was marked dirty
// since.
void UiSystem::CameraLate() { UpdateLayout(); }

}  // namespace eng

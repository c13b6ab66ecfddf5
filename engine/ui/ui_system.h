#pragma once
// The UI of one world: the screen the canvases fit, the event system that turns touches and
// presses by path into pointer events, the layout rebuilds and the read-only view the window
// draws from.
//
// Frame: at phase 4 (UiEvents) pending layouts are rebuilt, then this frame's touches are
// delivered (the mouse is finger 0), then the presses of controls by path that the input state
// queued (scripts, key bindings): each down is a press on the control at its screen centre, each
// up its release and a click, as if the control had been tapped there. After LateUpdate
// (CameraLate) layouts changed during the frame are rebuilt again, so the window draws them.
//
// Hit tests go over the list of enabled graphics (kept by their OnEnable and OnDisable, never by
// walking the tree): the topmost raycast target under the point wins, by canvas sorting order,
// then hierarchy order. Inactive objects, canvases without a raycaster, groups that do not block
// raycasts and points clipped by a mask are passed over.
//
// One per world (a world service), made at first use by a widget; it joins the world's frame
// itself and outlives the world's objects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vec2.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_fonts.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class RectTransform;
class World;

class UiSystem final : public System {
 public:
  // The alpha (0..1) of a sprite at uv (0..1 from its lower left), or nullopt when the sprite's
  // pixels are unknown.
  using SpriteAlphaSampler = std::function<std::optional<float>(std::string_view sprite, Vec2 uv)>;

  // Presses by path use pointer ids from here downward, so they never meet a finger's id.
  static constexpr int kPathPointerBase = -1000;
  static constexpr float kDefaultDragThreshold = 10;  // pixels

  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The world's UI, made on first use; Find does not make one.
  static UiSystem& Of(World& world);
  static UiSystem* Find(const World& world);

  World& world() const { return world_; }

  // --- screen ---
  // 1920 x 1080 until the window or the runner says otherwise.
  Vec2 screenSize() const { return screen_; }
  // Refits every root canvas; a size that is not positive is refused with an error.
  void SetScreenSize(Vec2 pixels);
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // --- fonts ---
  // What texts are measured (and the window draws them) with; the built-in font until set.
  const UiFonts& fonts() const { return *fonts_; }
  const std::shared_ptr<const UiFonts>& sharedFonts() const { return fonts_; }
  // Null keeps the fonts as they are. Every layout around a text rebuilds.
  void SetFonts(std::shared_ptr<const UiFonts> fonts);

  // --- queries ---
  // The object of the topmost raycast target under the point, or nullptr.
  GameObject* Raycast(Vec2 screenPoint) const;
  // The control a path names: "HUD/Jump" is the child Jump of the root object HUD, or of the
  // object HUD under a root canvas. Inactive controls are found too; nullptr when none.
  GameObject* FindControl(std::string_view path) const;
  // Whether a tap could reach the object at all: active, under a canvas with a raycaster, and no
  // canvas group above it lets taps through.
  bool Reachable(const GameObject& object) const;
  // Whether a tap at the point lands on the control's own place: on the control, a part of it,
  // or what it lies on (or on nothing at all). Anything else is drawn over it there, such as an
  // open panel or a lesson's cover, and would take the tap.
  bool OnTopAt(const GameObject& control, Vec2 screenPoint) const;
  // OnTopAt the control's centre: what a key standing for the control asks before it works it.
  bool Uncovered(const GameObject& control) const;
  // Every visible graphic, back to front; out is cleared first and keeps its capacity.
  void CollectDrawItems(std::vector<UiDrawItem>& out) const;
  int graphicCount() const { return static_cast<int>(graphics_.size()); }
  int canvasCount() const { return static_cast<int>(canvases_.size()); }

  // --- layout ---
  // The rect's layout group or size fitter rebuilds before the next hit test or draw. Layout
  // groups see children appear and go away by themselves; call this after moving a child to
  // another parent or changing its sibling order, which the hierarchy does not report.
  void MarkLayoutDirty(RectTransform& rect);
  // Rebuilds what is pending now (the frame does it at phases 4 and 9).
  void UpdateLayout();

  // --- text entry: the window forwards typing to the focused input field ---
  InputField* focusedInputField() const;
  void TypeText(std::string_view utf8);
  void EraseText();   // one character back
  void SubmitText();  // ends the edit

  // --- sprite pixels, for images with an alpha hit threshold ---
  void SetSpriteAlphaSampler(SpriteAlphaSampler sampler) { alphaSampler_ = std::move(sampler); }
  std::optional<float> SampleSpriteAlpha(std::string_view sprite, Vec2 uv) const;

  // --- frame hooks ---
  void UiEvents() override;
  void CameraLate() override;

  // --- kept by the widgets themselves ---
  void RegisterGraphic(Graphic& graphic);
  void UnregisterGraphic(Graphic& graphic);
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  void SetFocus(InputField* field);

 private:
  struct Pointer;
  struct HitContext;

  // pointers
  void DeliverTouches();
  void DeliverPathPresses();
  void PathDown(const std::string& path, bool byKey);
  void PathUp(const std::string& path);
  Pointer& NewPointer(int id);
  Pointer* FindPointer(int id, bool byPath, std::string_view path);
  void Press(Pointer& p, GameObject* hit);
  void Move(Pointer& p, Vec2 position, Vec2 delta);
  void Release(Pointer& p, GameObject* over, bool canceled);
  void ReleaseOrHoldBack(Pointer& p, Vec2 position, bool canceled);
  void DeliverHeldBackReleases();
  GameObject* Over(const Pointer& p, Vec2 position);
  void EndFocusOutside(GameObject* hit);

  // hit tests
  bool Eligible(const Graphic& g, Vec2 point, const Canvas*& layer) const;

  // layout
  void RebuildLayout(RectTransform& root);
  void Measure(RectTransform& rect, int axis);
  void Place(RectTransform& rect, int axis);

  World& world_;
  std::shared_ptr<const UiFonts> fonts_ = UiFonts::BuiltIn();
  Vec2 screen_{1920, 1080};
  float dragThreshold_ = kDefaultDragThreshold;
  static constexpr std::size_t kReservedGraphics = 4096;  // the game scene has about 1400
  static constexpr std::size_t kReservedCanvases = 256;
  std::vector<Graphic*> graphics_;  // enabled graphics; each knows its index
  std::vector<Canvas*> canvases_;   // enabled canvases; each knows its index
  std::vector<std::unique_ptr<Pointer>> pointers_;
  std::int64_t frame_ = 0;
  int nextPathPointer_ = 0;
  std::vector<Ref<RectTransform>> layoutDirty_;
  std::vector<Ref<RectTransform>> layoutBatch_;
  std::uint32_t layoutStamp_ = 1;
  Ref<InputField> focused_;
  SpriteAlphaSampler alphaSampler_;
  mutable std::vector<const Canvas*> layers_;  // scratch of CollectDrawItems
};

}  // namespace eng

#pragma once
// Draws the UI tree over the scene into an ImGui draw list of its own: each visible graphic in the
// order the UI hands them out (back to front by canvas sorting order, then hierarchy), images as
// the shapes or icons their sprite names name (sprite_shape.h, ui_icons.h) with their fill, texts
// in the UI's fonts at their size and alignment (each line on its own), with rich-text colours and
// bold, all under their canvas group's alpha and their masks' clip rects. Every glyph sits where
// the text layout (text_layout.h) puts it, the same layout headless measurement uses; the glyphs
// come from bakes at the screen's real pixel sizes (ui_font_atlas.h), made before the frame's first
// text is drawn. Shapes and texts all draw from the glyph atlas's one texture, so the whole tree
// takes a few draw calls: one, plus two for each camera or video picture and for each masked run.
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/render/sprite_shape.h"
#include "engine/render/ui_font_atlas.h"
#include "engine/render/ui_icons.h"
#include "engine/ui/ui_draw_item.h"

namespace eng {

class Image;
class Text;
class UiSystem;

class UiDrawer {
 public:
  UiDrawer() = default;
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // The GL texture of the camera on the object of this name; 0 when there is none.
  using CameraTextures = std::function<unsigned(std::string_view objectName)>;

  // The GL texture of the video player on the object of this name; 0 when there is none.
  void SetVideoTextures(CameraTextures videoTextures) { videoTextures_ = std::move(videoTextures); }

  // The frame's UI in its own draw list, for ImGui's renderer to draw over the background list and
  // under ImGui's windows; needs an ImGui frame under way. screen: the UI's screen in pixels;
  // toDisplay: ImGui display units per screen pixel.
  ImDrawList& Draw(const UiSystem& ui, Vec2 screen, float toDisplay,
                   const CameraTextures& cameraTextures);

  std::size_t drawnCount() const { return items_.size(); }
  // Draw calls the last Draw's list takes.
  std::size_t drawCalls() const;
  const UiFontAtlas& fontAtlas() const { return atlas_; }

 private:
  void DrawImage(const UiDrawItem& item, const Image& image, ImDrawList& list,
                 const CameraTextures& cameraTextures);
  // Text placement in display units: the box the text is aligned in and its pixel size.
  struct TextBox {
    float left, top, right, bottom, pixels;
  };
  TextBox TextBoxOf(const UiDrawItem& item, const Text& text) const;
  // Asks the atlas for every glyph the frame's texts draw, then bakes what it lacks.
  void PrepareGlyphs(const UiFonts& fonts);
  void DrawText(const UiDrawItem& item, const Text& text, const UiFonts& fonts, ImDrawList& list);
  struct SpriteLook {
    SpriteShape shape;
    IconLook icon;
    Color tint;  // a backdrop's, from its name
  };
  // What a sprite name draws; names are read once, not every frame.
  const SpriteLook& LookOf(const std::string& sprite);
  void DrawIcon(const UiDrawItem& item, IconLook look, ImDrawList& list);
  // A texture over the image's quad (ul, ur, lr, ll in display units), its first row at the bottom.
  static void DrawPicture(unsigned texture, const ImVec2* quad, unsigned color, ImDrawList& list);
  // triangles_, in one packed colour (ImGui's ImU32).
  void DrawFillTriangles(ImDrawList& list, unsigned color) const;
  struct Point {
    float x, y;
  };
  Point ToDisplay(Vec2 screenPoint) const;
  // Starts the frame's list on the atlas's texture, with ImGui's settings of this frame.
  void BeginList();

  UiFontAtlas atlas_;
  ImDrawListSharedData shared_;
  ImDrawList list_{&shared_};
  std::int64_t frame_ = 0;
  CameraTextures videoTextures_;
  std::vector<UiDrawItem> items_;
  std::vector<Vec2> triangles_;
  std::vector<ImVec2> iconPoints_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SpriteLook, NameHash, std::equal_to<>> looks_;
  Vec2 screen_;
  float toDisplay_ = 1;
};

}  // namespace eng

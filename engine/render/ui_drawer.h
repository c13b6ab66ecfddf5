#pragma once
// Draws the UI tree over the scene with an ImGui draw list: each visible graphic in the order
// the UI hands them out (back to front by canvas sorting order, then hierarchy), images as the
// shapes their sprite names suggest (sprite_shape.h) with their fill, texts in the ImGui font at
// their size and alignment, with rich-text colours and bold, all under their canvas group's
// alpha and their masks' clip rects.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/ui/ui_draw_item.h"

struct ImDrawList;
struct ImVec2;

namespace eng {

class Image;
class Text;
class UiSystem;

class UiDrawer {
 public:
  // The GL texture of the camera on the object of this name; 0 when there is none.
  using CameraTextures = std::function<unsigned(std::string_view objectName)>;

  // The GL texture of the video player on the object of this name; 0 when there is none.
  void SetVideoTextures(CameraTextures videoTextures) { videoTextures_ = std::move(videoTextures); }

  // screen: the UI's screen in pixels; toDisplay: ImGui display units per screen pixel.
  void Draw(const UiSystem& ui, ImDrawList& list, Vec2 screen, float toDisplay,
            const CameraTextures& cameraTextures);

  std::size_t drawnCount() const { return items_.size(); }

 private:
  void DrawImage(const UiDrawItem& item, const Image& image, ImDrawList& list,
                 const CameraTextures& cameraTextures);
  void DrawText(const UiDrawItem& item, const Text& text, ImDrawList& list);
  // A texture over the image's quad (ul, ur, lr, ll in display units), its first row at the bottom.
  static void DrawPicture(unsigned texture, const ImVec2* quad, unsigned color, ImDrawList& list);
  // triangles_, in one packed colour (ImGui's ImU32).
  void DrawFillTriangles(ImDrawList& list, unsigned color) const;
  struct Point {
    float x, y;
  };
  Point ToDisplay(Vec2 screenPoint) const;

  CameraTextures videoTextures_;
  std::vector<UiDrawItem> items_;
  std::vector<Vec2> triangles_;
  Vec2 screen_;
  float toDisplay_ = 1;
};

}  // namespace eng

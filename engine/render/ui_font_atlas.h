#pragma once
// The glyphs UI text is drawn from: the UI's faces (ui_fonts.h) baked at the pixel sizes the
// screen needs now, one small bake per face and size, every bake a page of one shared texture
// (atlas_pages.h) that also holds the white texel and the line stripes the UI's shapes are drawn
// with, so shapes and texts of every size draw from one texture and batch together. A text at p
// pixels is drawn from the bake at BakeSize(p), at or just above p, so a window resize bakes the
// sizes the new scale needs (once, not per frame) and text stays crisp at any window size; bakes
// that go unused for a while are let go. Advances never come from here: the text layout places
// every glyph, so what is drawn matches what was measured headless.
//
// Each frame: Require every glyph about to be drawn, Bake what is missing (CPU), Upload (GL),
// then look bakes up with Find and map their glyphs' coordinates with UvMapOf. A bake up to 64
// pixels holds printable ASCII from the start; any bake adds other characters as texts first need
// them, and is then baked again into a new page.
#include <imgui.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/atlas_pages.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_fonts.h"

namespace eng {

class UiFontAtlas {
 public:
  static constexpr float kMaxBakeSize = 300;
  // Frames a bake may go unused before it is let go.
  static constexpr std::int64_t kIdleFrames = 600;

  struct Bake {
    const FontFace* face = nullptr;
    float size = 0;
    std::unique_ptr<ImFontAtlas> atlas;  // its glyph table; coordinates are the page's own
    ImFont* font = nullptr;              // null until baked, and when the bake failed
    std::vector<char32_t> chars;         // asked for, sorted
    std::vector<unsigned short> ranges;  // ImGui's glyph ranges for chars, kept while it bakes
    bool stale = true;                   // chars holds some the atlas lacks
    int page = -1;                       // in the shared texture
    std::int64_t lastUsed = 0;
  };

  UiFontAtlas();
  ~UiFontAtlas();
  UiFontAtlas(const UiFontAtlas&) = delete;
  UiFontAtlas& operator=(const UiFontAtlas&) = delete;

  // Whole pixels up to 32, then steps of a tenth; never above kMaxBakeSize.
  static float BakeSize(float pixels);

  // Starts a frame against these fonts: bakes of other fonts go, and so do bakes idle for
  // kIdleFrames.
  void BeginFrame(const std::shared_ptr<const UiFonts>& fonts, std::int64_t frame);
  // shown (a character the face has, as FontFace::Shown gives it) is drawn this frame from
  // face at bake size.
  void Require(const FontFace& face, float bakeSize, char32_t shown);
  // Bakes what Require found missing; the number of atlases baked.
  int BakeMissing();
  // Sends the shared texture's changed rows to GL (needs the context).
  void Upload();

  // The bake for face at that size, or null when it was not required this frame.
  const Bake* Find(const FontFace& face, float bakeSize) const;

  // From a bake's glyph coordinates to the shared texture's.
  AtlasPages::UvMap UvMapOf(const Bake& bake) const { return pages_.Map(bake.page); }

  // The shared texture (0 until uploaded), and where in it the UI's shapes find a white texel and
  // the anti-aliased line stripes ImGui draws lines of whole widths with.
  unsigned texture() const { return texture_; }
  ImVec2 whiteUv() const { return whiteUv_; }
  const ImVec4* lineUvs() const { return lineUvs_.data(); }
  bool hasLines() const { return hasLines_; }

  std::size_t bakeCount() const { return bakes_.size(); }
  // Bakes made since the start: a steady frame adds none.
  std::int64_t bakesDone() const { return bakesDone_; }
  // Uploads of the shared texture since the start: a steady frame adds none.
  std::int64_t uploadsDone() const { return uploadsDone_; }
  const AtlasPages& pages() const { return pages_; }

 private:
  Bake* Entry(const FontFace& face, float size);
  void Rebake(Bake& bake);
  void Release(Bake& bake);
  // The white texel and line stripes, from ImGui's own builder so that shapes look as they do
  // with ImGui's atlas.
  void BuildBase();
  // Where the base's coordinates lie now; after every page added (the pages may have moved).
  void MapBase();

  AtlasPages pages_;
  std::unique_ptr<ImFontAtlas> base_;
  int basePage_ = -1;
  ImVec2 whiteUv_{0, 0};
  std::array<ImVec4, IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1> lineUvs_{};
  bool hasLines_ = false;
  unsigned texture_ = 0;
  int textureHeight_ = 0;  // of the GL texture
  int maxTextureSize_ = 0;
  std::int64_t uploadsDone_ = 0;
  std::shared_ptr<const UiFonts> fonts_;
  std::vector<std::unique_ptr<Bake>> bakes_;
  Bake* last_ = nullptr;  // the bake the last Require or Find hit, tried first
  std::int64_t frame_ = 0;
  std::int64_t bakesDone_ = 0;
};

}  // namespace eng

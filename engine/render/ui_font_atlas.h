#pragma once
// The glyphs UI text is drawn from: the UI's faces (ui_fonts.h) baked at the pixel sizes the
// screen needs now, one small atlas per face and size. A text at p pixels is drawn from the bake
// at BakeSize(p), at or just above p, so a window resize bakes the sizes the new scale needs
// (once, not per frame) and text stays crisp at any window size; bakes that go unused for a while
// are let go. Advances never come from here: the text layout places every glyph, so what is
// drawn matches what was measured headless.
//
// Each frame: Require every glyph about to be drawn, Bake what is missing (CPU), Upload (GL),
// then look bakes up with Find. A bake up to 64 pixels holds printable ASCII from the start; any
// bake adds other characters as texts first need them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/font_face.h"
#include "engine/ui/ui_fonts.h"

struct ImFont;
struct ImFontAtlas;

namespace eng {

class UiFontAtlas {
 public:
  static constexpr float kMaxBakeSize = 300;
  // Frames a bake may go unused before it is let go.
  static constexpr std::int64_t kIdleFrames = 600;

  struct Bake {
    const FontFace* face = nullptr;
    float size = 0;
    std::unique_ptr<ImFontAtlas> atlas;
    ImFont* font = nullptr;              // null until baked
    std::vector<char32_t> chars;         // asked for, sorted
    std::vector<unsigned short> ranges;  // ImGui's glyph ranges for chars, kept while it bakes
    bool stale = true;                   // chars holds some the atlas lacks
    bool pixelsChanged = false;          // baked since the last upload
    unsigned texture = 0;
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
  // Sends changed pixels to GL textures (needs the context).
  void Upload();

  // The bake for face at that size, or null when it was not required this frame.
  const Bake* Find(const FontFace& face, float bakeSize) const;

  std::size_t bakeCount() const { return bakes_.size(); }
  // Atlases baked since the start: a steady frame adds none.
  std::int64_t bakesDone() const { return bakesDone_; }

 private:
  Bake* Entry(const FontFace& face, float size);
  void Rebake(Bake& bake);
  static void Release(Bake& bake);

  std::shared_ptr<const UiFonts> fonts_;
  std::vector<std::unique_ptr<Bake>> bakes_;
  Bake* last_ = nullptr;  // the bake the last Require or Find hit, tried first
  std::int64_t frame_ = 0;
  std::int64_t bakesDone_ = 0;
};

}  // namespace eng

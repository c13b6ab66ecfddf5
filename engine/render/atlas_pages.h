#pragma once
// One texture's worth of one-channel pixels that holds many small pictures ("pages": each glyph
// bake's own little atlas, the white texel and the line stripes), so that everything drawn from
// them shares a texture and draws in one call. Pages sit on shelves, left to right; each keeps a
// border of one texel that repeats its edge, so a page samples exactly as it would as a texture
// of its own clamped at its edges. When a new page finds no room, the live pages are packed
// afresh, tallest first, into the lowest height that holds them (pages let go leave holes until
// then), doubling up to kMaxHeight.
//
// CPU only: the owner uploads what changes() names.
#include <cstdint>
#include <vector>

namespace eng {

class AtlasPages {
 public:
  static constexpr int kWidth = 2048;
  static constexpr int kMinHeight = 256;
  static constexpr int kMaxHeight = 8192;

  // Texture coordinates from a page's own ([0, 1] across the page) to the whole texture's:
  // u' = u * scaleU + offsetU, and the same for v.
  struct UvMap {
    float scaleU = 1, scaleV = 1, offsetU = 0, offsetV = 0;
  };
  // Rows of the texture that changed since ClearChanges; all when it was laid out afresh.
  struct Changes {
    int top = 0, bottom = 0;  // [top, bottom)
    bool all = false;
    bool any() const { return all || bottom > top; }
  };

  // A page of width x height coverage bytes, its top row first; the page's id, or -1 when it does
  // not fit even with the live pages packed afresh. Never moves the pixels of pages under way
  // other than by packing them afresh, which changes() reports as all.
  int Add(const std::uint8_t* pixels, int width, int height);
  // Lets a page go; its room is taken back the next time the pages are packed afresh.
  void Remove(int id);
  // Lets every page go.
  void Clear();

  UvMap Map(int id) const;
  // Where a page's own texel (x, y) lies in the texture (for tests and the owner's checks).
  int X(int id) const;
  int Y(int id) const;
  bool live(int id) const;

  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  const Changes& changes() const { return changes_; }
  void ClearChanges() { changes_ = {}; }
  // Times the pages were packed afresh.
  std::int64_t repacks() const { return repacks_; }
  std::size_t liveCount() const;

 private:
  struct Slot {
    int x = 0, y = 0;           // the border's top-left corner
    int width = 0, height = 0;  // the page's own size, without the border
    bool live = false;
  };
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };

  // A spot for an outer size on the shelves as they are; false when there is none below limit.
  static bool FindSpot(std::vector<Shelf>& shelves, int limit, int outerWidth, int outerHeight,
                       int& x, int& y);
  // Packs the live pages afresh with room for one more of that outer size; false when no height
  // up to kMaxHeight holds them all, and then nothing changes.
  bool Repack(int outerWidth, int outerHeight);
  void Write(const Slot& slot, const std::uint8_t* pixels);
  void MarkRows(int top, int bottom);
  int NewSlot();

  std::vector<Slot> slots_;
  std::vector<int> order_;  // scratch for Repack
  std::vector<Shelf> shelves_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> scratch_;
  int height_ = 0;
  Changes changes_;
  std::int64_t repacks_ = 0;
};

}  // namespace eng

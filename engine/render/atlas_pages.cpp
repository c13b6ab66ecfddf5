/*
 * Places pages on shelves, copies their pixels in and tracks which rows the owner must upload. Add
 * tries the present shelves first and turns to Repack only when FindSpot fails or there is no
 * texture yet; Write then fills the page and its border. Trial layouts and the real one go through
 * the same FindSpot, so a layout that fitted in trial comes out identical when carried out. A
 * repack keeps the slots, so ids stay valid while X, Y and Map may change.
 */
#include "engine/render/atlas_pages.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

constexpr int kBorder = 1;

}  // namespace

// Reserves the spot as well as finding it: used grows at once, and a new shelf is exactly as tall
// as the request. On false the shelves are untouched. With shelves 34 and 18 high, a request 12
// high goes on the 18 one if its width allows.
bool AtlasPages::FindSpot(std::vector<Shelf>& shelves, int limit, int outerWidth, int outerHeight,
                          int& x, int& y) {
  // The lowest shelf that takes it wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves) {
    if (outerHeight > shelf.height || shelf.used + outerWidth > kWidth) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (top + outerHeight > limit || outerWidth > kWidth) return false;
    shelves.push_back({top, outerHeight, 0});
    best = &shelves.back();
  }
  x = best->used;
  y = best->y;
  best->used += outerWidth;
  return true;
}

// Reuses the first dead slot, so an id kept after Remove may come to name a different page.
int AtlasPages::NewSlot() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].live) return static_cast<int>(i);
  }
  slots_.emplace_back();
  return static_cast<int>(slots_.size() - 1);
}

int AtlasPages::Add(const std::uint8_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return -1;
  const int outerWidth = width + 2 * kBorder, outerHeight = height + 2 * kBorder;
  if (outerWidth > kWidth || outerHeight > kMaxHeight) return -1;
  int x = 0, y = 0;
  if (height_ == 0 || !FindSpot(shelves_, height_, outerWidth, outerHeight, x, y)) {
    if (!Repack(outerWidth, outerHeight)) return -1;
    // Repack left room for exactly this on the shelves it laid down.
    if (!FindSpot(shelves_, height_, outerWidth, outerHeight, x, y)) return -1;
  }
  const int id = NewSlot();
  Slot& slot = slots_[static_cast<std::size_t>(id)];
  slot = {x, y, width, height, true};
  Write(slot, pixels);
  return id;
}

bool AtlasPages::Repack(int outerWidth, int outerHeight) {
  order_.clear();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live) order_.push_back(static_cast<int>(i));
  }
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
    return slots_[static_cast<std::size_t>(a)].height > slots_[static_cast<std::size_t>(b)].height;
  });
  std::vector<Shelf> shelves;
  std::vector<Shelf> withNew;
  int height = kMinHeight;
  // Heights are tried from the smallest up, so a repack can also shrink the texture. Giving up
  // here has changed only order_, which leaves the present layout usable.
  for (;; height *= 2) {
    if (height > kMaxHeight) return false;
    shelves.clear();
    bool fits = true;
    for (int id : order_) {
      const Slot& s = slots_[static_cast<std::size_t>(id)];
      int x = 0, y = 0;
      if (!FindSpot(shelves, height, s.width + 2 * kBorder, s.height + 2 * kBorder, x, y)) {
        fits = false;
        break;
      }
    }
    if (!fits) continue;
    // The newcomer is tried on a copy, since Add reserves its real spot afterwards on shelves_.
    withNew = shelves;
    int x = 0, y = 0;
    if (FindSpot(withNew, height, outerWidth, outerHeight, x, y)) break;
  }

  // The same placements again, now moving each page's pixels, border and all.
  scratch_.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height), 0);
  shelves_.clear();
  for (int id : order_) {
    Slot& s = slots_[static_cast<std::size_t>(id)];
    const int ow = s.width + 2 * kBorder, oh = s.height + 2 * kBorder;
    int x = 0, y = 0;
    // The result can be ignored: the trial placed these same sizes in this order under this
    // height.
    FindSpot(shelves_, height, ow, oh, x, y);
    for (int row = 0; row < oh; ++row) {
      std::memcpy(
          &scratch_[static_cast<std::size_t>(y + row) * kWidth + static_cast<std::size_t>(x)],
          &pixels_[static_cast<std::size_t>(s.y + row) * kWidth + static_cast<std::size_t>(s.x)],
          static_cast<std::size_t>(ow));
    }
    // The old position is overwritten only after the copy above has read from it.
    s.x = x;
    s.y = y;
  }
  pixels_.swap(scratch_);
  height_ = height;
  changes_ = {0, height_, true};
  ++repacks_;
  return true;
}

void AtlasPages::Write(const Slot& slot, const std::uint8_t* pixels) {
  const std::size_t w = static_cast<std::size_t>(slot.width);
  const std::size_t left = static_cast<std::size_t>(slot.x);
  // For a page 3 high, the five rows written read source rows 0, 0, 1, 2, 2.
  for (int row = 0; row < slot.height + 2 * kBorder; ++row) {
    // The border repeats the nearest edge, as a texture clamped at its edges reads.
    const int from = std::clamp(row - kBorder, 0, slot.height - 1);
    const std::uint8_t* src = pixels + static_cast<std::size_t>(from) * w;
    std::uint8_t* dst = &pixels_[static_cast<std::size_t>(slot.y + row) * kWidth + left];
    dst[0] = src[0];
    std::memcpy(dst + kBorder, src, w);
    dst[w + kBorder] = src[w - 1];
  }
  MarkRows(slot.y, slot.y + slot.height + 2 * kBorder);
}

void AtlasPages::MarkRows(int top, int bottom) {
  if (changes_.all) return;
  if (changes_.bottom <= changes_.top) {
    changes_.top = top;
    changes_.bottom = bottom;
    return;
  }
  // One range covers all changes: rows 10 to 20, then 50 to 60, give 10 to 60.
  changes_.top = std::min(changes_.top, top);
  changes_.bottom = std::max(changes_.bottom, bottom);
}

void AtlasPages::Remove(int id) {
  if (live(id)) slots_[static_cast<std::size_t>(id)].live = false;
}

// With height_ at 0 the next Add has to go through Repack, which sizes pixels_ again and reports
// every row changed.
void AtlasPages::Clear() {
  slots_.clear();
  shelves_.clear();
  pixels_.clear();
  height_ = 0;
  changes_ = {};
}

bool AtlasPages::live(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < slots_.size() &&
         slots_[static_cast<std::size_t>(id)].live;
}

std::size_t AtlasPages::liveCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}

int AtlasPages::X(int id) const {
  return live(id) ? slots_[static_cast<std::size_t>(id)].x + kBorder : -1;
}

int AtlasPages::Y(int id) const {
  return live(id) ? slots_[static_cast<std::size_t>(id)].y + kBorder : -1;
}

AtlasPages::UvMap AtlasPages::Map(int id) const {
  if (!live(id) || height_ <= 0) return {};
  const Slot& s = slots_[static_cast<std::size_t>(id)];
  // In double: the page's own coordinates are exact fractions of its size, and the texture's
  // should land on the very same texels.
  const double w = kWidth, h = height_;
  // A page 30 wide whose border starts at x = 100 gets scaleU 30/2048 and offsetU 101/2048, so u =
  // 0 is the left edge of its own first texel.
  return {static_cast<float>(s.width / w), static_cast<float>(s.height / h),
          static_cast<float>((s.x + kBorder) / w), static_cast<float>((s.y + kBorder) / h)};
}

}  // namespace eng

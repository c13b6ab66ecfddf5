// The shared texture's pages, on the CPU: every live page keeps its pixels and its clamped border
// wherever packing puts it, its coordinates map onto exactly those texels, the texture grows
// only when the live pages need it, and what cannot fit is refused without harm to the rest.
#include "engine/render/atlas_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace eng {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// No two texels alike along a row or down a column, and no two pictures alike.
Picture Pattern(int width, int height, int seed) {
  Picture p{width, height, {}};
  p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.pixels[static_cast<std::size_t>(y * width + x)] =
          static_cast<std::uint8_t>(1 + (x * 7 + y * 13 + seed * 31) % 254);
    }
  }
  return p;
}

std::uint8_t Texel(const AtlasPages& pages, int x, int y) {
  return pages
      .pixels()[static_cast<std::size_t>(y) * AtlasPages::kWidth + static_cast<std::size_t>(x)];
}

// The page's pixels where it says it is, and around them the edge repeated, as a texture of its
// own clamped at its edges would read one texel beyond.
::testing::AssertionResult HoldsPicture(const AtlasPages& pages, int id, const Picture& p) {
  if (!pages.live(id)) return ::testing::AssertionFailure() << "page " << id << " is not live";
  const int left = pages.X(id), top = pages.Y(id);
  for (int y = -1; y <= p.height; ++y) {
    for (int x = -1; x <= p.width; ++x) {
      const int cx = std::clamp(x, 0, p.width - 1), cy = std::clamp(y, 0, p.height - 1);
      const std::uint8_t want = p.pixels[static_cast<std::size_t>(cy * p.width + cx)];
      const std::uint8_t got = Texel(pages, left + x, top + y);
      if (got != want) {
        return ::testing::AssertionFailure() << "page " << id << " texel (" << x << ", " << y
                                             << ") is " << int(got) << ", not " << int(want);
      }
    }
  }
  // Its own corners, mapped, land on the corners of those texels.
  const AtlasPages::UvMap map = pages.Map(id);
  const float w = AtlasPages::kWidth, h = static_cast<float>(pages.height());
  const float u0 = map.offsetU * w, v0 = map.offsetV * h;
  const float u1 = (map.offsetU + map.scaleU) * w, v1 = (map.offsetV + map.scaleV) * h;
  if (std::fabs(u0 - left) > 1e-3f || std::fabs(v0 - top) > 1e-3f ||
      std::fabs(u1 - (left + p.width)) > 1e-3f || std::fabs(v1 - (top + p.height)) > 1e-3f) {
    return ::testing::AssertionFailure()
           << "page " << id << " maps to (" << u0 << ", " << v0 << ")-(" << u1 << ", " << v1 << ")";
  }
  return ::testing::AssertionSuccess();
}

class AtlasPagesTest : public ::testing::Test {
 protected:
  int Add(int width, int height) {
    Picture p = Pattern(width, height, ++seed_);
    const int id = pages_.Add(p.pixels.data(), width, height);
    if (id >= 0) live_[id] = std::move(p);
    return id;
  }
  void Remove(int id) {
    pages_.Remove(id);
    live_.erase(id);
  }
  void ExpectAllHeld() {
    EXPECT_EQ(pages_.liveCount(), live_.size());
    for (const auto& [id, picture] : live_) EXPECT_TRUE(HoldsPicture(pages_, id, picture));
  }

  AtlasPages pages_;
  std::map<int, Picture> live_;
  int seed_ = 0;
};

TEST_F(AtlasPagesTest, PagesKeepTheirPixelsAndBordersThroughGrowthAndRepacking) {
  // Sizes as glyph bakes come: a small base, ASCII bakes of a few sizes, a large title bake.
  const int sizes[][2] = {{66, 67},  {512, 41},  {512, 57}, {512, 90},  {1024, 130},
                          {512, 18}, {300, 310}, {512, 64}, {2046, 20}, {1, 1}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
    ASSERT_GE(Add(s[0], s[1]), 0);
    ExpectAllHeld();
  }
  EXPECT_GT(pages_.height(), AtlasPages::kMinHeight);  // it had to grow
  EXPECT_GT(pages_.repacks(), 1);

  // Pages let go, then more come: those still live are where they say.
  for (int id : {1, 2, 3, 4, 6}) Remove(id);
  for (int i = 0; i < 12; ++i) ASSERT_GE(Add(512 + i * 100, 80 + i * 20), 0);
  ExpectAllHeld();
}

TEST_F(AtlasPagesTest, APageThatFitsGoesBesideTheOthersAndChangesOnlyItsRows) {
  ASSERT_GE(Add(512, 40), 0);
  const std::int64_t repacks = pages_.repacks();
  pages_.ClearChanges();
  const int id = Add(512, 30);
  ASSERT_GE(id, 0);
  EXPECT_EQ(pages_.repacks(), repacks);
  const AtlasPages::Changes& changes = pages_.changes();
  EXPECT_FALSE(changes.all);
  EXPECT_LE(changes.top, pages_.Y(id) - 1);
  EXPECT_GE(changes.bottom, pages_.Y(id) + 30 + 1);
  EXPECT_LT(changes.bottom - changes.top, pages_.height());
  ExpectAllHeld();

  pages_.ClearChanges();
  EXPECT_FALSE(pages_.changes().any());
}

TEST_F(AtlasPagesTest, WhatCannotFitIsRefusedAndTheRestStays) {
  ASSERT_GE(Add(512, 50), 0);
  ASSERT_GE(Add(100, 100), 0);
  const std::uint8_t one = 1;
  struct Case {
    const char* what;
    int width, height;
    bool nullPixels;
  };
  const Case cases[] = {
      {"wider than the texture with its border", AtlasPages::kWidth - 1, 10, false},
      {"taller than the tallest texture", 10, AtlasPages::kMaxHeight - 1, false},
      {"no width", 0, 10, false},
      {"negative height", 10, -3, false},
      {"no pixels", 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(c.width, 1)) *
                                         static_cast<std::size_t>(std::max(c.height, 1)),
                                     one);
    EXPECT_EQ(pages_.Add(c.nullPixels ? nullptr : pixels.data(), c.width, c.height), -1);
    ExpectAllHeld();
  }
  // A texture full of live pages takes no more, and those in it stay as they were.
  int added = 0;
  while (Add(2046, 1000) >= 0) ++added;
  EXPECT_EQ(pages_.height(), AtlasPages::kMaxHeight);
  EXPECT_GE(added, 7);
  ExpectAllHeld();
  EXPECT_FALSE(pages_.live(-1));
  EXPECT_FALSE(pages_.live(1000));
  pages_.Remove(1000);  // no such page: nothing happens
  ExpectAllHeld();

  // Pages let go leave room that the next packing takes back: as many fit again.
  while (!live_.empty()) Remove(live_.begin()->first);
  for (int i = 0; i < added; ++i) ASSERT_GE(Add(2046, 1000), 0) << i;
  ExpectAllHeld();
}

}  // namespace
}  // namespace eng

/*
 * Works out the disc's side from the detail setting and fills a square of that side from each
 * pixel's distance to the centre.
 */
#include "engine/render/blob_texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

int BlobTextureSize(int detailDrop) {
  // The clamp keeps the shift count valid. A drop of 3 gives 32; a drop of 6 would give 4 and is
  // raised to 8.
  const int drop = std::clamp(detailDrop, 0, 16);
  return std::max(kBlobTextureFullSize >> drop, kBlobTextureMinSize);
}

std::vector<std::uint8_t> BlobTexturePixels(int size) {
  size = std::max(size, 1);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the disc's centre, 1 at the rim.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Corners lie beyond the rim, where 1 - r is negative and becomes 0.
      const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
      const float darkness = t * t * (3 - 2 * t);  // smoothstep
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
             static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(std::lround(darkness * 255));
    }
  }
  return pixels;
}

}  // namespace eng

#pragma once
// The soft disc under blob shadows, made at start-up rather than shipped as art. Its size follows
// the quality's texture detail: each level dropped halves it.
#include <cstdint>
#include <vector>

namespace eng {

inline constexpr int kBlobTextureFullSize = 256;
inline constexpr int kBlobTextureMinSize = 8;

// The side in pixels for this many dropped detail levels (negative counts as none).
int BlobTextureSize(int detailDrop);

// size * size darkness values, row by row: 255 at the centre falling smoothly to 0 at the rim and
// beyond, so the disc has no hard edge at any size.
std::vector<std::uint8_t> BlobTexturePixels(int size);

}  // namespace eng

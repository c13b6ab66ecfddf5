#pragma once
// Reading the finished frame back and saving it as a PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes a pixel

  // The pixel at column x, row y from the top; both checked (out of range throws
  // std::out_of_range).
  const std::uint8_t* At(int x, int y) const;
};

// The framebuffer bound for reading (the window's back buffer when 0 is bound), turned top row
// first as image files expect.
PixelImage ReadFramebuffer(int width, int height);

// False with the reason in error (an unwritable path, an empty image).
bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);

}  // namespace eng

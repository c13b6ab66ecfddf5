/*
 * Copies the framebuffer bound for reading into a PixelImage and writes such images out as PNG
 * files. ReadFramebuffer needs a current GL context and returns an empty image for a size that is
 * not positive, which WritePng then turns down with an error.
 */
#include "engine/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>

namespace eng {

const std::uint8_t* PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside a " + std::to_string(width) + "x" +
                            std::to_string(height) + " image");
  }
  // Widened to size_t before multiplying, so large images do not overflow int. In an image 10
  // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                           4;
}

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  // An alignment of 1 packs the rows without padding, which the buffer size and the row copies
  // below count on. The setting stays in the GL state afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // GL delivers the bottom row first: with a height of 3, output row 0 takes source row 2.
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  // The window is opaque whatever its buffer's alpha holds (often 0): a saved picture must be too.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = "no picture to save to " + file.string();
    return false;
  }
  // Passing ec keeps create_directories from throwing. Its value is not read: a folder that could
  // not be made shows up as the failed write below.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    error = "cannot write the screenshot " + file.string();
    return false;
  }
  return true;
}

}  // namespace eng

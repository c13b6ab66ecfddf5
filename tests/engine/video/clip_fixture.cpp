/*
 * Encodes one short clip of known greys and reads a picture's index back from its pixels. Data
 * makes the clip on first use, and the other file helpers go through it, so they need no setup
 * call. Tests share that one directory, so a clip written by one is there for the rest.
 */
#include "tests/engine/video/clip_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/video/video_encoder.h"

namespace eng::test {

const TempDataDir& ClipFixture::Data() {
  static const std::unique_ptr<TempDataDir> dir = [] {
    auto made = std::make_unique<TempDataDir>();
    std::filesystem::create_directories(made->path() / "clips");
    VideoEncoder encoder;
    VideoEncoderSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.framesPerSecond = kFramesPerSecond;
    settings.quality = 4;
    std::string error;
    EXPECT_TRUE(encoder.Open(made->path() / kRamp, settings, error)) << error;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int i = 0; i < kFrames; ++i) {
      // The last picture, i = 11, has grey 230, so the ramp stays within a byte.
      const auto grey = static_cast<std::uint8_t>(10 + 20 * i);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
          const std::uint8_t v = y < kHeight / 2 ? grey : 0;  // top row first here
          p[0] = p[1] = p[2] = v;
          p[3] = 255;
        }
      }
      EXPECT_TRUE(encoder.Add(rgba, kWidth, kHeight, error)) << error;
    }
    EXPECT_TRUE(encoder.Finish(error)) << error;
    return made;
  }();
  return *dir;
}

std::vector<std::uint8_t> ClipFixture::RampBytes() {
  std::ifstream in(Data().path() / kRamp, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ClipFixture::WriteClip(const std::string& relative, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path file = Data().path() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int ClipFixture::IndexOf(std::span<const std::uint8_t> pixels, int width, int height) {
  // The size is checked before any pixel is read, since at() does no bounds check.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return -1;
  }
  auto at = [&](int x, int rowFromBottom) {
    return pixels[(static_cast<std::size_t>(rowFromBottom) * width + x) * 4];
  };
  // Encoding is lossy, so black may come back slightly grey. The limit has to stay below 10, the
  // grey of picture 0, or that picture upside down would pass.
  if (at(width / 2, height / 4) > 6) return -1;
  const int grey = at(width / 2, height * 3 / 4);
  // Rounding absorbs coding errors of up to nearly 10 levels: a grey of 97 gives 4.35 and so
  // picture 4.
  return static_cast<int>(std::lround((grey - 10) / 20.0));
}

}  // namespace eng::test

#pragma once
// Small clips of known pictures, encoded once for the whole test program: picture i of the
// "ramp" clip is grey level 10 + 20 i on its top half and black below, so a decoded picture
// tells its own index and which way up it is.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tests/support/temp_data_dir.h"

namespace eng::test {

struct ClipFixture {
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 36;
  static constexpr int kFramesPerSecond = 10;
  static constexpr int kFrames = 12;
  static constexpr const char* kRamp = "clips/ramp.webm";

  // The data directory that holds clips/ramp.webm; made at the first call.
  static const TempDataDir& Data();
  static std::vector<std::uint8_t> RampBytes();
  // Writes bytes as a clip file below the data directory.
  static void WriteClip(const std::string& relative, std::span<const std::uint8_t> bytes);

  // The picture index a bottom-row-first RGBA picture of the ramp shows, from its top half;
  // -1 when the bottom half is not black (the picture is upside down or not the ramp).
  static int IndexOf(std::span<const std::uint8_t> pixels, int width, int height);
};

}  // namespace eng::test

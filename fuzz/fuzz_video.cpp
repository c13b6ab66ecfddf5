// A video clip file: opened, decoded picture by picture into RGBA, rewound once and decoded
// again. SF_FUZZ_WRITE_SEEDS=DIR writes a small sound clip there as a seed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"

namespace {

// Limits each decoding pass, so a long clip cannot hold up a run: with the rewind, at most 128
// pictures per input.
constexpr int kMaxPictures = 64;

void WriteSeed(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  eng::VideoEncoderSettings settings;
  settings.width = 32;
  settings.height = 18;
  settings.framesPerSecond = 10;
  eng::VideoEncoder encoder;
  std::string error;
  if (!encoder.Open(dir / "stripes.webm", settings, error)) std::abort();
  std::vector<std::uint8_t> rgba(32 * 18 * 4);
  for (int frame = 0; frame < 4; ++frame) {
    for (std::size_t i = 0; i < rgba.size(); ++i) {
      // i / 4 is the pixel, and as the width is 32 the remainder depends only on its column, which
      // makes vertical stripes. Each frame shifts them by 5 columns, and the factor 8 keeps values
      // within 0 to 248. Pixel 30 of frame 1 gives (30 + 5) % 32 * 8 = 24, in all four channels.
      rgba[i] = static_cast<std::uint8_t>((i / 4 + static_cast<std::size_t>(frame) * 5) % 32 * 8);
    }
    if (!encoder.Add(rgba, 32, 18, error)) std::abort();
  }
  if (!encoder.Finish(error)) std::abort();
}

// Stops at the first result that is not a picture, whether the clip ended or failed; neither
// counts as a finding.
void DecodeAll(eng::VideoDecoder& decoder, std::vector<std::uint8_t>& rgba) {
  std::string error;
  double time = 0;
  for (int i = 0; i < kMaxPictures; ++i) {
    if (decoder.Decode(time, error) != eng::VideoDecoder::Result::Picture) return;
    if (!decoder.Convert(rgba)) std::abort();  // a held picture of the clip's size converts
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("SF_FUZZ_WRITE_SEEDS")) WriteSeed(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::VideoDecoder decoder;
  std::string error;
  if (!decoder.Open(std::vector<std::uint8_t>(data, data + size), "fuzz.webm", error)) return 0;
  std::vector<std::uint8_t> rgba(decoder.pictureBytes());
  DecodeAll(decoder, rgba);
  // The second pass needs a decoder that is still open after the first and that rewinds; it reuses
  // the same picture buffer.
  if (decoder.isOpen() && decoder.Rewind(error)) DecodeAll(decoder, rgba);
  return 0;
}

#pragma once
// Writes a video clip with FFmpeg: RGBA pictures in, one video stream out, in the container the
// file's extension names (".webm": VP9). The clip recorder makes the game's clips with it, and
// tests make small clips of known pictures.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace eng {

struct VideoEncoderSettings {
  int width = 320;  // of the clip; pictures of another size are scaled to it
  int height = 180;
  int framesPerSecond = 15;
  std::string codec = "libvpx-vp9";
  int quality = 40;  // constant quality, lower is better (VP9: 0 to 63)
};

class VideoEncoder {
 public:
  VideoEncoder() = default;
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // False with the reason in outError.
  bool Open(const std::filesystem::path& file, const VideoEncoderSettings& settings,
            std::string& outError);
  // rgba: width x height pixels, top row first.
  bool Add(std::span<const std::uint8_t> rgba, int width, int height, std::string& outError);
  // Flushes the codec and closes the file; the clip is complete only after this.
  bool Finish(std::string& outError);

  long framesWritten() const { return frames_; }

 private:
  bool Fail(std::string_view what, int code, std::string& outError);
  bool Drain(std::string& outError);
  void Close();

  std::filesystem::path file_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int streamIndex_ = -1;
  long frames_ = 0;
  bool headerWritten_ = false;
};

}  // namespace eng

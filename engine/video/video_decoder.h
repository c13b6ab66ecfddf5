#pragma once
// Reads one video clip with FFmpeg: the first video stream of a container held in memory,
// decoded picture by picture and turned into RGBA rows for a texture.
//
// The reader never touches the file system or the network itself: the whole clip is handed in
// as bytes, and a container that asks to open another file or address (playlists, references)
// is refused. Pictures larger than kMaxSide on a side are refused too, so a damaged header
// cannot make it reserve gigabytes.
//
// After Open, decoding allocates nothing of ours: the packet, the frame and the scaler are made
// once and reused, and pictures are written into the caller's buffer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVIOContext;
struct SwsContext;

namespace eng {

class VideoDecoder {
 public:
  static constexpr int kMaxSide = 2048;

  enum class Result { Picture, End, Error };

  VideoDecoder() = default;
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // name appears in error texts. False with the reason in outError; the decoder is then closed.
  bool Open(std::vector<std::uint8_t> bytes, std::string name, std::string& outError);
  bool OpenFile(const std::filesystem::path& file, std::string name, std::string& outError);
  void Close();

  bool isOpen() const { return format_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t pictureBytes() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  }
  // Seconds a picture stays up, from the stream's frame rate (1/25 when it states none).
  double frameDuration() const { return frameDuration_; }

  // Decodes the next picture and holds it; outTime is when it is due, in seconds from the start.
  Result Decode(double& outTime, std::string& outError);
  // Writes the held picture into outRgba (pictureBytes() long), bottom row first as GL textures
  // take it. False when no picture is held or the buffer has the wrong size.
  bool Convert(std::span<std::uint8_t> outRgba);
  // Back to the first picture. False with the reason when the container cannot seek.
  bool Rewind(std::string& outError);

 private:
  static int ReadPacket(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
  bool Fail(std::string_view what, int code, std::string& outError);
  // Sends packets until the codec gives a picture, or the stream ends.
  Result Receive(std::string& outError);

  std::string name_;
  std::vector<std::uint8_t> bytes_;
  std::size_t readAt_ = 0;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  int width_ = 0;
  int height_ = 0;
  double timeBase_ = 0;
  double startTime_ = 0;
  double frameDuration_ = 1.0 / 25;
  double lastTime_ = -1;
  bool draining_ = false;  // the container is read out; the codec gives what it still holds
  bool holding_ = false;   // frame_ holds a picture not yet converted away
};

}  // namespace eng

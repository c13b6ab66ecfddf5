/*
 * Decodes the video stream of a clip held wholly in memory, one picture at a time. Opening reads
 * the bytes through custom I/O callbacks, picks a stream and starts its codec. Each decode call
 * then pulls packets until a picture comes out and gives it a time that only moves forward, and
 * conversion turns that held picture into RGBA. A failure while opening, decoding or rewinding
 * closes the decoder, so the clip must be opened again after it.
 */
#include "engine/video/video_decoder.h"

#include "engine/video/ffmpeg_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace eng {

namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Our clips are a few hundred kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024 * 1024;

// A clip that names another file or address to open is not one of ours.
int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

}  // namespace

VideoDecoder::~VideoDecoder() { Close(); }

// Works from any half-opened state, since the FFmpeg free functions used here accept null, and
// leaves the members ready for another open. The container goes before the I/O it reads through.
void VideoDecoder::Close() {
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
  if (io_) {
    // FFmpeg may have replaced the buffer given at creation, so the context's current one is
    // freed; freeing the context does not free it.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  stream_ = -1;
  width_ = height_ = 0;
  draining_ = holding_ = false;
  lastTime_ = -1;
}

// Builds the message before closing and returns false, so callers can fail in one statement. A
// code of 0 means FFmpeg gave no reason to add.
bool VideoDecoder::Fail(std::string_view what, int code, std::string& outError) {
  outError = name_ + ": " + std::string(what);
  if (code != 0) outError += " (" + detail::FfmpegErrorText(code) + ")";
  Close();
  return false;
}

int VideoDecoder::ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
  auto& self = *static_cast<VideoDecoder*>(opaque);
  if (size <= 0) return 0;
  // The end must be reported as an error code; FFmpeg does not take a return of 0 as the end of
  // the file.
  if (self.readAt_ >= self.bytes_.size()) return AVERROR_EOF;
  const std::size_t n = std::min(static_cast<std::size_t>(size), self.bytes_.size() - self.readAt_);
  std::memcpy(buffer, self.bytes_.data() + self.readAt_, n);
  self.readAt_ += n;
  return static_cast<int>(n);
}

std::int64_t VideoDecoder::Seek(void* opaque, std::int64_t offset, int whence) {
  auto& self = *static_cast<VideoDecoder*>(opaque);
  const auto size = static_cast<std::int64_t>(self.bytes_.size());
  // A size query, not a move: the read position must stay where it is.
  if (whence & AVSEEK_SIZE) return size;
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = static_cast<std::int64_t>(self.readAt_);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  // Both within 0..size, so only the offset can overflow the sum.
  if (offset < -base || offset > size - base) return AVERROR(EINVAL);
  // With 100 bytes and the position at 40, a relative offset of 60 lands on 100, which is allowed
  // and makes the next read report the end; 61 is refused.
  self.readAt_ = static_cast<std::size_t>(base + offset);
  return base + offset;
}

// Loads the whole file and hands it to Open, so the file is not needed once this returns. The size
// is checked before the memory is allocated.
bool VideoDecoder::OpenFile(const std::filesystem::path& file, std::string name,
                            std::string& outError) {
  Close();
  name_ = std::move(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return Fail(std::filesystem::exists(file, ec) ? "is not a file" : "no such file", 0, outError);
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return Fail("cannot read its size: " + ec.message(), 0, outError);
  if (size > kMaxFileBytes) return Fail("too large for a clip", 0, outError);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return Fail("cannot read the file", 0, outError);
  }
  return Open(std::move(bytes), name_, outError);
}

// Takes ownership of the bytes, which must stay in place while the container is open because the
// callbacks read from them. The callbacks also hold this object's address, so an open decoder must
// not move.
bool VideoDecoder::Open(std::vector<std::uint8_t> bytes, std::string name, std::string& outError) {
  detail::QuietFfmpegLog();
  Close();
  name_ = std::move(name);
  bytes_ = std::move(bytes);
  readAt_ = 0;
  if (bytes_.empty()) return Fail("the file is empty", 0, outError);

  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return Fail("out of memory", 0, outError);
  io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &ReadPacket, nullptr, &Seek);
  if (!io_) {
    // The context does not exist to own the buffer yet, so Close could not free it.
    av_free(buffer);
    return Fail("out of memory", 0, outError);
  }
  format_ = avformat_alloc_context();
  if (!format_) return Fail("out of memory", 0, outError);
  format_->pb = io_;
  // Tells FFmpeg that the I/O belongs to the caller, so closing the container leaves it for Close
  // to free.
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  format_->io_open = &RefuseOpen;
  // On failure the library frees the context and clears the pointer; the I/O stays ours.
  if (const int rc = avformat_open_input(&format_, nullptr, nullptr, nullptr); rc < 0) {
    return Fail("not a video file", rc, outError);
  }
  // Sizes the header states are checked before anything is decoded at them.
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    const AVCodecParameters& p = *format_->streams[i]->codecpar;
    if (p.codec_type == AVMEDIA_TYPE_VIDEO && (p.width > kMaxSide || p.height > kMaxSide)) {
      return Fail("a picture size of " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                      " is out of range",
                  0, outError);
    }
  }
  if (const int rc = avformat_find_stream_info(format_, nullptr); rc < 0) {
    return Fail("cannot read its streams", rc, outError);
  }
  const AVCodec* decoder = nullptr;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream_ < 0 || !decoder)
    return Fail("holds no video this game can decode", stream_, outError);
  const AVStream& stream = *format_->streams[stream_];
  width_ = stream.codecpar->width;
  height_ = stream.codecpar->height;
  // Checked again because reading the stream info can fill in or change the size; here zero is
  // refused as well.
  if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
    return Fail("a picture size of " + std::to_string(width_) + "x" + std::to_string(height_) +
                    " is out of range (1 to " + std::to_string(kMaxSide) + " a side)",
                0, outError);
  }
  codec_ = avcodec_alloc_context3(decoder);
  if (!codec_) return Fail("out of memory", 0, outError);
  if (const int rc = avcodec_parameters_to_context(codec_, stream.codecpar); rc < 0) {
    return Fail("bad stream parameters", rc, outError);
  }
  codec_->thread_count = 1;  // the same pictures at the same calls, and no worker threads
  // Bounds the pictures themselves, whose size may differ from the one the container states.
  codec_->max_pixels = static_cast<std::int64_t>(kMaxSide) * kMaxSide;
  if (const int rc = avcodec_open2(codec_, decoder, nullptr); rc < 0) {
    return Fail("cannot start the decoder", rc, outError);
  }
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!packet_ || !frame_) return Fail("out of memory", 0, outError);

  timeBase_ = av_q2d(stream.time_base);
  // Zero marks the stamps as unusable, and Decode then spaces pictures by the frame duration.
  if (!std::isfinite(timeBase_) || timeBase_ <= 0) timeBase_ = 0;
  startTime_ =
      stream.start_time != AV_NOPTS_VALUE ? static_cast<double>(stream.start_time) * timeBase_ : 0;
  if (!std::isfinite(startTime_)) startTime_ = 0;
  const AVRational rate = av_guess_frame_rate(format_, format_->streams[stream_], nullptr);
  frameDuration_ = 1.0 / 25;
  if (rate.num > 0 && rate.den > 0) {
    // A rate of 30000/1001 gives about 0.033 seconds; a stated 1000 pictures a second is held to
    // 1/240, so a strange rate cannot bring time almost to a stop or make it leap.
    frameDuration_ = std::clamp(static_cast<double>(rate.den) / rate.num, 1.0 / 240, 1.0);
  }
  return true;
}

// Asks the codec for a picture first and feeds it a packet only when it wants more, since one
// packet may yield no picture or several.
VideoDecoder::Result VideoDecoder::Receive(std::string& outError) {
  for (;;) {
    int rc = avcodec_receive_frame(codec_, frame_);
    if (rc == 0) return Result::Picture;
    if (rc == AVERROR_EOF) return Result::End;
    if (rc != AVERROR(EAGAIN)) {
      Fail("cannot decode a picture", rc, outError);
      return Result::Error;
    }
    if (draining_) return Result::End;
    // The codec wants more: the next packet of our stream, or the end of the container.
    for (;;) {
      rc = av_read_frame(format_, packet_);
      if (rc == AVERROR_EOF) {
        draining_ = true;
        // A null packet starts the drain: the codec hands out the pictures it still holds back,
        // and then reports the end.
        avcodec_send_packet(codec_, nullptr);
        break;
      }
      if (rc < 0) {
        Fail("cannot read the file", rc, outError);
        return Result::Error;
      }
      if (packet_->stream_index != stream_) {
        // Packets of other streams, such as sound, are dropped; each must be unreferenced before
        // the next read reuses the packet.
        av_packet_unref(packet_);
        continue;
      }
      rc = avcodec_send_packet(codec_, packet_);
      av_packet_unref(packet_);
      if (rc < 0 && rc != AVERROR(EAGAIN)) {
        Fail("cannot decode a picture", rc, outError);
        return Result::Error;
      }
      break;
    }
  }
}

// Makes the next picture the held one and gives its time in seconds from the start of the stream.
// At the end of the clip, outTime is left as it was.
VideoDecoder::Result VideoDecoder::Decode(double& outTime, std::string& outError) {
  if (!isOpen()) {
    outError = name_ + ": no clip is open";
    return Result::Error;
  }
  // Receiving overwrites the frame, so the old picture stops being convertible even if no new one
  // arrives.
  holding_ = false;
  const Result result = Receive(outError);
  if (result != Result::Picture) return result;
  if (frame_->width <= 0 || frame_->height <= 0 || frame_->width > kMaxSide ||
      frame_->height > kMaxSide || frame_->format < 0) {
    Fail("a picture of a size or kind out of range", 0, outError);
    return Result::Error;
  }
  holding_ = true;
  // Pictures are shown in order: a stamp that is missing or goes back follows the one before.
  const std::int64_t stamp = frame_->best_effort_timestamp;
  double time = stamp != AV_NOPTS_VALUE && timeBase_ > 0
                    ? static_cast<double>(stamp) * timeBase_ - startTime_
                    : lastTime_ + frameDuration_;
  // A first picture without a stamp comes out at -1 plus one duration, which is below zero, and so
  // starts at 0.
  if (!std::isfinite(time) || time < 0) time = lastTime_ < 0 ? 0 : lastTime_ + frameDuration_;
  // At 25 pictures a second, a stamp of 0.04 after a picture at 0.08 becomes 0.12.
  if (lastTime_ >= 0 && time <= lastTime_) time = lastTime_ + frameDuration_;
  lastTime_ = time;
  outTime = time;
  return Result::Picture;
}

// Writes the held picture at the size found on opening, scaling it if the frame's own size
// differs. The span must be exactly one picture long. The picture stays held, so it can be
// converted again.
bool VideoDecoder::Convert(std::span<std::uint8_t> outRgba) {
  if (!holding_ || outRgba.size() != pictureBytes()) return false;
  scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                 static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                 AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return false;
  // A negative stride from the last row writes the picture upside down: bottom row first.
  const int stride = width_ * 4;
  // For a 4 by 3 picture the stride is 16 bytes: the first row goes to byte 32, the next to 16 and
  // the last to 0.
  std::uint8_t* rows[4] = {outRgba.data() + static_cast<std::size_t>(height_ - 1) * stride, nullptr,
                           nullptr, nullptr};
  const int strides[4] = {-stride, 0, 0, 0};
  return sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, rows, strides) ==
         height_;
}

// Goes back to the first picture without reopening the clip, so that it can loop.
bool VideoDecoder::Rewind(std::string& outError) {
  if (!isOpen()) {
    outError = name_ + ": no clip is open";
    return false;
  }
  const AVStream& stream = *format_->streams[stream_];
  const std::int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
  int rc = av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD);
  // Some containers refuse the plain seek; this one accepts any position at or before the start.
  if (rc < 0)
    rc = avformat_seek_file(format_, stream_, std::numeric_limits<std::int64_t>::min(), start,
                            start, 0);
  if (rc < 0) return Fail("cannot go back to the start", rc, outError);
  // Clears the pictures the codec still refers to and ends a drain, after which it would otherwise
  // take no more packets.
  avcodec_flush_buffers(codec_);
  draining_ = false;
  holding_ = false;
  // Without this the first picture would be timed after the last one shown before the rewind.
  lastTime_ = -1;
  return true;
}

}  // namespace eng

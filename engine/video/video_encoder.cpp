/*
 * Turns RGBA pictures into one encoded video stream in a container file. Open builds the muxer,
 * the codec and one reusable frame and packet, then writes the header. Add scales a picture into
 * that frame, hands it to the codec and lets Drain move finished packets into the container;
 * Finish flushes the codec and writes the trailer. A failure reported through Fail closes
 * everything, so Add and Finish then refuse to work until Open succeeds again.
 */
#include "engine/video/video_encoder.h"

#include "engine/video/ffmpeg_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

namespace eng {

VideoEncoder::~VideoEncoder() { Close(); }

// The FFmpeg free calls accept null, so this works on a half-built encoder and when repeated. The
// output must be closed before format_ is freed, since format_ holds the only pointer to it. No
// trailer is written here.
void VideoEncoder::Close() {
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  if (format_) {
    if (format_->pb) avio_closep(&format_->pb);
    avformat_free_context(format_);
    format_ = nullptr;
  }
  headerWritten_ = false;
}

bool VideoEncoder::Fail(std::string_view what, int code, std::string& outError) {
  outError = file_.string() + ": " + std::string(what);
  if (code != 0) outError += " (" + detail::FfmpegErrorText(code) + ")";
  Close();
  return false;
}

bool VideoEncoder::Open(const std::filesystem::path& file, const VideoEncoderSettings& settings,
                        std::string& outError) {
  detail::QuietFfmpegLog();
  Close();
  file_ = file;
  frames_ = 0;
  // YUV 4:2:0 stores colour at half size both ways, so a 320x180 clip has 160x90 colour planes; an
  // odd side would not halve.
  if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 ||
      settings.framesPerSecond <= 0) {
    return Fail("the clip's size must be even and its frame rate positive", 0, outError);
  }
  const std::string path = file.string();
  if (const int rc = avformat_alloc_output_context2(&format_, nullptr, nullptr, path.c_str());
      rc < 0 || !format_) {
    return Fail("no container for this file name", rc, outError);
  }
  const AVCodec* encoder = avcodec_find_encoder_by_name(settings.codec.c_str());
  if (!encoder) return Fail("no encoder \"" + settings.codec + "\" in this FFmpeg", 0, outError);
  AVStream* stream = avformat_new_stream(format_, nullptr);
  codec_ = avcodec_alloc_context3(encoder);
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!stream || !codec_ || !packet_ || !frame_) return Fail("out of memory", 0, outError);
  streamIndex_ = stream->index;
  codec_->width = settings.width;
  codec_->height = settings.height;
  codec_->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick per picture: at 15 pictures a second, pts 30 means two seconds.
  codec_->time_base = AVRational{1, settings.framesPerSecond};
  codec_->framerate = AVRational{settings.framesPerSecond, 1};
  codec_->gop_size = settings.framesPerSecond * 2;
  // libvpx-vp9 takes a zero bit rate together with crf as constant quality; a nonzero rate would
  // cap it.
  codec_->bit_rate = 0;
  codec_->thread_count = 1;
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set_int(codec_->priv_data, "crf", settings.quality, 0);
  av_opt_set(codec_->priv_data, "deadline", "good", 0);
  av_opt_set_int(codec_->priv_data, "cpu-used", 2, 0);
  if (const int rc = avcodec_open2(codec_, encoder, nullptr); rc < 0) {
    return Fail("cannot start the encoder", rc, outError);
  }
  if (const int rc = avcodec_parameters_from_context(stream->codecpar, codec_); rc < 0) {
    return Fail("bad stream parameters", rc, outError);
  }
  // Only a wish: the muxer may pick another time base while writing the header, which is why Drain
  // rescales.
  stream->time_base = codec_->time_base;
  stream->avg_frame_rate = codec_->framerate;
  frame_->format = codec_->pix_fmt;
  frame_->width = codec_->width;
  frame_->height = codec_->height;
  if (const int rc = av_frame_get_buffer(frame_, 0); rc < 0) {
    return Fail("out of memory", rc, outError);
  }
  if (!(format_->oformat->flags & AVFMT_NOFILE)) {
    if (const int rc = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE); rc < 0) {
      return Fail("cannot write the file", rc, outError);
    }
  }
  if (const int rc = avformat_write_header(format_, nullptr); rc < 0) {
    return Fail("cannot write the header", rc, outError);
  }
  headerWritten_ = true;
  return true;
}

bool VideoEncoder::Add(std::span<const std::uint8_t> rgba, int width, int height,
                       std::string& outError) {
  if (!codec_) {
    outError = file_.string() + ": the clip is not open";
    return false;
  }
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return Fail("a picture's size does not match its pixels", 0, outError);
  }
  // Area averaging: recorded frames shrink to the clip's size without shimmering edges.
  scaler_ =
      sws_getCachedContext(scaler_, width, height, AV_PIX_FMT_RGBA, codec_->width, codec_->height,
                           AV_PIX_FMT_YUV420P, SWS_AREA, nullptr, nullptr, nullptr);
  if (!scaler_) return Fail("cannot scale the picture", 0, outError);
  // The codec may still hold a reference to the last picture's buffer. The frame then gets a
  // buffer of its own, so scaling cannot overwrite a picture that is still being encoded.
  if (const int rc = av_frame_make_writable(frame_); rc < 0) {
    return Fail("out of memory", rc, outError);
  }
  const std::uint8_t* rows[4] = {rgba.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler_, rows, strides, 0, height, frame_->data, frame_->linesize);
  frame_->pts = frames_;
  if (const int rc = avcodec_send_frame(codec_, frame_); rc < 0) {
    return Fail("cannot encode a picture", rc, outError);
  }
  ++frames_;
  return Drain(outError);
}

// One picture may yield no packet or several. EAGAIN means the codec wants more input, and EOF
// comes only once Finish has begun the flush; both are normal ends. Emptying the codec each time
// also leaves it ready to accept the next picture.
bool VideoEncoder::Drain(std::string& outError) {
  for (;;) {
    const int rc = avcodec_receive_packet(codec_, packet_);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return Fail("cannot encode a picture", rc, outError);
    packet_->stream_index = streamIndex_;
    // With a stream time base of 1/1000, pts 3 at 15 pictures a second becomes 200.
    av_packet_rescale_ts(packet_, codec_->time_base, format_->streams[streamIndex_]->time_base);
    const int written = av_interleaved_write_frame(format_, packet_);
    av_packet_unref(packet_);
    if (written < 0) return Fail("cannot write the file", written, outError);
  }
}

bool VideoEncoder::Finish(std::string& outError) {
  if (!codec_ || !headerWritten_) {
    outError = file_.string() + ": the clip is not open";
    return false;
  }
  // A null picture starts the flush, so Drain now runs until EOF and delivers the packets the
  // codec was holding back; the trailer has to follow the last of them.
  if (const int rc = avcodec_send_frame(codec_, nullptr); rc < 0) {
    return Fail("cannot finish encoding", rc, outError);
  }
  if (!Drain(outError)) return false;
  if (const int rc = av_write_trailer(format_); rc < 0) {
    return Fail("cannot finish the file", rc, outError);
  }
  Close();
  return true;
}

}  // namespace eng

/*
 * Plays a clip with one picture of lookahead: pixels_ carries the picture on show while the
 * decoder holds the next, and Advance moves the clock and shows that one when it falls due. Open
 * primes this by fetching, showing and fetching again. When the stream runs out, ReachEnd stops or
 * restarts playback. Errors end in Fault, which closes the decoder and blocks playback until
 * SetClip names another clip.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/video/video_clips.h"
#include "engine/video/video_system.h"

SF_REGISTER(eng::VideoPlayer, "Eng.VideoPlayer", SF_BASES(eng::Component));

namespace eng {

void VideoPlayer::OnEnable() {
  VideoSystem::Of(world()).Add(*this);
  if (playOnAwake_ && !clip_.empty()) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  if (VideoSystem* system = VideoSystem::For(world())) system->Remove(*this);
}

void VideoPlayer::SetClip(std::string clip) {
  if (clip == clip_) return;
  // Stop leaves the picture up while an error stands, so it is cleared again below, once error_ is
  // empty.
  Stop();
  clip_ = std::move(clip);
  error_.clear();
  ClearPicture();
}

void VideoPlayer::Prepare() {
  if (prepared_ || hasError()) return;
  if (Open()) prepareCompleted.Raise(*this);
}

void VideoPlayer::Play() {
  if (hasError()) return;
  if (!prepared_) {
    Prepare();
    if (!prepared_) return;
  } else if (!haveNext_ && time_ >= endTime_) {
    Restart(0);  // played to its end: again from the top
    if (!prepared_) return;
  }
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  prepared_ = false;
  haveNext_ = false;
  decoder_.Close();
  time_ = 0;
  endTime_ = 0;
  frame_ = -1;
  if (!hasError()) ClearPicture();
}

void VideoPlayer::ClearPicture() {
  if (pixels_.empty()) return;
  pixels_.clear();  // keeps its storage for the next clip
  pictureWidth_ = pictureHeight_ = 0;
  ++version_;
}

bool VideoPlayer::Open() {
  if (hasError()) return false;
  std::filesystem::path file;
  std::string why;
  if (!VideoClips::Resolve(world(), clip_, file, why) || !decoder_.OpenFile(file, clip_, why)) {
    Fault(why);
    return false;
  }
  pictureWidth_ = decoder_.width();
  pictureHeight_ = decoder_.height();
  pixels_.assign(decoder_.pictureBytes(), 0);
  ++version_;
  time_ = 0;
  endTime_ = 0;
  shownTime_ = 0;
  frame_ = -1;
  if (!FetchNext()) return false;
  // FetchNext also returns true at the end of the stream, so a clip without pictures has to be
  // caught here.
  if (!haveNext_) {
    Fault(clip_ + ": holds no picture");
    return false;
  }
  // Set before ShowNext, because a failed conversion or a frameReady listener calling Stop clears
  // it, and setting it later would undo that.
  prepared_ = true;
  ShowNext();  // the first picture is up as soon as the clip is prepared
  if (!prepared_) return false;
  return FetchNext();
}

bool VideoPlayer::FetchNext() {
  double time = 0;
  std::string why;
  switch (decoder_.Decode(time, why)) {
    case VideoDecoder::Result::Picture:
      haveNext_ = true;
      nextTime_ = time;
      return true;
    case VideoDecoder::Result::End:
      haveNext_ = false;
      // The last picture keeps its full duration: due at 2.96 with 0.04 per picture, it ends at
      // 3.00.
      endTime_ = shownTime_ + decoder_.frameDuration();
      return true;
    case VideoDecoder::Result::Error:
      break;
  }
  haveNext_ = false;
  Fault(why);
  return false;
}

void VideoPlayer::ShowNext() {
  if (!decoder_.Convert(pixels_)) {
    Fault(clip_ + ": a picture could not be converted");
    return;
  }
  haveNext_ = false;
  shownTime_ = nextTime_;
  ++frame_;
  ++version_;
  frameReady.Raise(*this, frame_);
}

void VideoPlayer::Restart(double carry) {
  std::string why;
  if (!decoder_.Rewind(why)) {
    Fault(why);
    return;
  }
  // The overshoot carries into the next pass so that loops keep time: an end at 3.00 passed at
  // 3.02 resumes at 0.02.
  time_ = std::max(0.0, carry);
  frame_ = -1;
  shownTime_ = 0;
  endTime_ = 0;
  haveNext_ = false;
  if (!FetchNext()) return;
  if (!haveNext_) Fault(clip_ + ": holds no picture");
}

void VideoPlayer::ReachEnd() {
  if (frameCount_ == 0) frameCount_ = frame_ + 1;
  loopPointReached.Raise(*this);
  if (!playing_ || !decoder_.isOpen()) return;  // a listener stopped it or changed the clip
  if (!isLooping_) {
    playing_ = false;
    time_ = endTime_;
    return;
  }
  Restart(time_ - endTime_);
}

void VideoPlayer::Advance(double realSeconds) {
  if (!playing_) return;
  // A NaN or infinite step would ruin time_, so it counts as no time passing.
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  time_ += realSeconds;
  int shown = 0;
  // With pictures 0.04 apart and the clock going from 0 to 0.10, those due at 0.04 and 0.08 are
  // shown in turn and the one at 0.12 waits.
  while (playing_) {
    if (haveNext_) {
      if (nextTime_ > time_) break;
      // Far behind (a long hitch): show this one and let the clock slip back to it.
      if (shown >= kMaxFramesPerStep) time_ = nextTime_;
      ShowNext();
      ++shown;
      if (!playing_ || !decoder_.isOpen()) break;
      // The result can be ignored: a failure goes through Fault, which clears playing_ and so ends
      // the loop.
      FetchNext();
      continue;
    }
    if (time_ < endTime_) break;
    ReachEnd();
  }
}

void VideoPlayer::Fault(const std::string& message) {
  // Taken before error_ is overwritten, so only the first fault of a clip is logged and raised.
  const bool first = error_.empty();
  error_ = message;
  playing_ = false;
  prepared_ = false;
  haveNext_ = false;
  decoder_.Close();
  if (frame_ < 0) {
    // Nothing of the clip was shown: a plain dark picture stands in for it.
    pictureWidth_ = kStillWidth;
    pictureHeight_ = kStillHeight;
    pixels_.resize(static_cast<std::size_t>(kStillWidth) * kStillHeight * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      pixels_[i] = 28;
      pixels_[i + 1] = 30;
      pixels_[i + 2] = 36;
      pixels_[i + 3] = 255;
    }
    ++version_;
  }
  if (!first) return;
  Log::Error("video player on \"" + gameObject().name() + "\": " + message);
  errorReceived.Raise(*this, error_);
}

}  // namespace eng

#pragma once
// Plays a video clip onto a picture that a UI image shows ("video:ObjectName" as its sprite
// names the player on that object). Playback runs on real time, so a clip keeps playing while
// the game is paused behind a menu; it never runs ahead of its pictures by more than
// kMaxFramesPerStep in one frame (after a long hitch it slips instead of racing to catch up).
//
// Prepare opens the clip and shows its first picture; Play prepares when needed and runs the
// clock; Pause holds it; Stop ends playback, closes the clip and clears the picture. At the end
// of the clip loopPointReached is raised, then a looping player starts again from the first
// picture and any other stops on its last one.
//
// A clip that is missing or does not decode is one error in the log naming the object and the
// file, errorReceived, and a still picture: the last one shown, or a plain dark one when none
// was. Playing it again does not log again; setting another clip starts afresh.
//
// Headless runs decode and report pictures the same way (frame, frameReady, pictureVersion);
// only the window turns them into a texture.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "engine/video/video_decoder.h"

namespace eng {

class VideoSystem;

class VideoPlayer final : public Component {
  SF_TYPE(VideoPlayer)

  static constexpr int kMaxFramesPerStep = 16;
  static constexpr int kStillWidth = 16;
  static constexpr int kStillHeight = 9;

  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&, long> frameReady;  // the index of the picture now shown
  Event<VideoPlayer&, const std::string&> errorReceived;

  const std::string& clip() const { return clip_; }
  // Another clip stops the player first; the same one changes nothing.
  void SetClip(std::string clip);
  bool isLooping() const { return isLooping_; }
  void SetLooping(bool looping) { isLooping_ = looping; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  void Prepare();
  void Play();
  void Pause();
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool hasError() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  double time() const { return time_; }  // seconds into the clip
  long frame() const { return frame_; }  // the picture shown, -1 before the first
  // Pictures in one pass of the clip; 0 until the player has reached its end once.
  long frameCount() const { return frameCount_; }
  double frameDuration() const { return decoder_.frameDuration(); }

  // The picture: width x height RGBA, bottom row first; empty when there is none.
  int width() const { return pictureWidth_; }
  int height() const { return pictureHeight_; }
  std::span<const std::uint8_t> pixels() const { return pixels_; }
  bool hasPicture() const { return !pixels_.empty(); }
  // Grows whenever the picture changes, so a texture knows when to take it again.
  std::uint64_t pictureVersion() const { return version_; }

  // Runs the clock by realSeconds and shows the pictures that fell due; the system calls it.
  void Advance(double realSeconds);

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("clip", clip_);
    v("playOnAwake", playOnAwake_);
    v("isLooping", isLooping_);
  }

 private:
  friend class VideoSystem;

  bool Open();
  // Decodes the picture after the one shown; false when the clip failed.
  bool FetchNext();
  void ShowNext();
  void ReachEnd();
  // Back to the first picture, carry seconds into the clip.
  void Restart(double carry);
  void Fault(const std::string& message);
  void ClearPicture();

  std::string clip_;
  bool playOnAwake_ = true;
  bool isLooping_ = false;

  VideoDecoder decoder_;
  std::vector<std::uint8_t> pixels_;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::uint64_t version_ = 0;
  std::string error_;
  bool prepared_ = false;
  bool playing_ = false;
  bool haveNext_ = false;  // the decoder holds the picture after the one shown
  double nextTime_ = 0;
  double shownTime_ = 0;
  double endTime_ = 0;  // when the clip's last picture is over, once the stream ran out
  double time_ = 0;
  long frame_ = -1;
  long frameCount_ = 0;
  int systemIndex_ = -1;
};

}  // namespace eng

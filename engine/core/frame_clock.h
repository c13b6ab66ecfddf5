#pragma once
// The world's clocks. Times are kept in double so long runs do not drift; Time hands them out as
// float. Headless runs feed a fixed real delta, so "real" time is a virtual clock there.
#include <cstdint>

namespace eng {

class FrameClock {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 0.3333f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // When a wait of this many seconds from now falls due. The clocks add float deltas, so five
  // frames of 0.02 s come to a hair under 0.1 s; compared exactly, a tenth-second wait at 50 FPS
  // would sleep one frame more every time. The slack is far below any frame's length.
  static double DueTime(double now, float seconds) { return now + seconds - kWaitSlack; }
  static constexpr double kWaitSlack = 1e-4;

  // Real time goes on every frame of the program, also while the game is paused.
  void AdvanceRealTime(float realDeltaSeconds);
  // Starts a frame of the game: counts it and advances the game's clocks by the capped real
  // delta of the last AdvanceRealTime.
  void BeginFrame();
  // How many fixed steps this frame takes; the backlog beyond the cap is dropped.
  int TakeFixedSteps();
  void BeginFixedStep();
  void EndFixedStep() { inFixedStep_ = false; }

  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds);  // values below 0.0001 s are refused with an error
  float fixedUnscaledDeltaTime() const;
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);  // negative and non-finite values count as 0
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);
  std::int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  bool inFixedTimeStep() const { return inFixedStep_; }

 private:
  std::int64_t frameCount_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float realDelta_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace eng

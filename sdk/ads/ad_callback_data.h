#pragma once
// What one show request wants done: OnClose when the ad is over, and for a rewarded video
// OnReceived when the reward is earned. Either may be empty.
#include <functional>

namespace quarlo::advertisement::max {

struct AdCallbackData {
  virtual ~AdCallbackData() = default;
  std::function<void()> OnClose;
};

struct InterstitialCallbackData : AdCallbackData {};

struct RewardVideoCallbackData : AdCallbackData {
  std::function<void()> OnReceived;
};

}  // namespace quarlo::advertisement::max

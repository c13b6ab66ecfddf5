#pragma once
// What a holder of single ad units would offer: readiness and the ids it holds, and a show of
// each full-screen format. Nothing in the game implements them yet.
#include <functional>
#include <string>
#include <vector>

namespace quarlo::advertisement::max {

class IAdsUnitProvider {
 public:
  virtual ~IAdsUnitProvider() = default;
  virtual bool IsReady() const = 0;
  virtual std::vector<std::string> AllIds() const = 0;
};

class IInterstitialProvider {
 public:
  virtual ~IInterstitialProvider() = default;
  virtual bool Show(std::function<void()> onClose) = 0;
};

class IRewardedVideoProvider {
 public:
  virtual ~IRewardedVideoProvider() = default;
  virtual bool Show(std::function<void()> onRecive) = 0;
};

}  // namespace quarlo::advertisement::max

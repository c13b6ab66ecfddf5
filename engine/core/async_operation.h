#pragma once
// A scene load in progress. The scene is built at a frame boundary; progress then reads 0.9 and
// holds while allowSceneActivation is false. Activation happens at the next frame boundary after
// it is allowed: progress reads 1, isDone turns true and completed is raised.
#include "engine/core/event.h"

namespace eng {

class Scene;

class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  Event<> completed;

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  int buildIndex() const { return buildIndex_; }

  explicit AsyncOperation(int buildIndex) : buildIndex_(buildIndex) {}

 private:
  friend class World;
  int buildIndex_;
  float progress_ = 0;
  bool done_ = false;
  Scene* scene_ = nullptr;  // once built
};

}  // namespace eng

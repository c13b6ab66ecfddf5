#pragma once
// Plays one timeline on its object, in game time. Play starts from 0; Stop ends the play, puts
// the tracked objects back as they were when it started and raises `stopped`; Pause holds the
// playhead and Resume goes on from it. A play that reaches the duration stops by itself, after
// the markers at the very end. With playOnAwake the timeline plays whenever its object becomes
// active, and switching the object off stops it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/timeline/timeline.h"

namespace eng {

class TimelinePlayer : public Component {
  SF_TYPE(TimelinePlayer)

  std::string timeline;  // the timeline's name
  bool playOnAwake = true;

  template <class V>
  void Fields(V& v) {
    v("timeline", timeline);
    v("playOnAwake", playOnAwake);
  }

  Event<TimelinePlayer&> stopped;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void Play();
  void Stop();
  void Pause();
  void Resume();
  bool playing() const { return playing_ && !paused_; }
  bool paused() const { return paused_; }
  float time() const { return time_; }
  // Moves the playhead without calling the markers on the way.
  void SetTime(float seconds);
  float duration() const { return asset_ ? asset_->duration : 0.0f; }
  // Uses another timeline (tests and code-built objects); stops the current play.
  void SetTimeline(const Timeline& asset);

  // Advances the play by seconds (the Update hook passes the frame's game time).
  void Advance(float seconds);

 private:
  void Bind();
  void Evaluate();
  void FireMarkers(float to);  // every marker not yet called, up to `to`

  const Timeline* asset_ = nullptr;
  std::vector<Ref<GameObject>> trackObjects_;   // one per activation track
  std::vector<bool> startStates_;               // as they were when the play started
  std::vector<Ref<GameObject>> markerObjects_;  // one per marker
  float time_ = 0;
  int nextMarker_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace eng

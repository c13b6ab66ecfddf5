/*
 * Drives one timeline: object paths are resolved to references once, then a playhead moves with
 * game time, switching tracked objects on or off and calling the markers it has reached. An asset
 * must be bound by Awake or SetTimeline before Play has any effect. Play, SetTime and Advance all
 * go through Evaluate for the object states, but only Play and Advance call markers. The reference
 * lists run parallel to the asset's tracks and markers, so an index into one is an index into the
 * other.
 */
#include "engine/timeline/timeline_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"

SF_REGISTER(eng::TimelinePlayer, "Eng.TimelinePlayer", SF_BASES(eng::Component));

namespace eng {

void TimelinePlayer::Awake() {
  if (timeline.empty()) return;
  asset_ = Timelines::Find(world(), timeline);
  if (!asset_) {
    throw DataError("object \"" + gameObject().name() +
                    "\": TimelinePlayer.timeline: no timeline \"" + timeline +
                    "\" in data/timelines");
  }
  Bind();
}

void TimelinePlayer::SetTimeline(const Timeline& asset) {
  // Stops while the lists still belong to the old asset, so its objects get their states back
  // before Bind replaces them.
  Stop();
  // Only the address is kept, so the asset must outlive its use here.
  asset_ = &asset;
  timeline = asset.name;
  Bind();
}

// The tracked objects are found once, below the player's object, so a path that names nothing
// is a fault of the scene found when it loads rather than a silent gap in the cutscene.
void TimelinePlayer::Bind() {
  const auto find = [this](const std::string& path) -> GameObject& {
    // An empty path means the player's own object.
    if (path.empty()) return gameObject();
    Transform* t = transform().Find(path);
    if (!t) {
      throw DataError(asset_->file + ": timeline \"" + asset_->name + "\": object \"" +
                      gameObject().name() + "\" has no child \"" + path + "\"");
    }
    return t->gameObject();
  };
  trackObjects_.clear();
  markerObjects_.clear();
  for (const ActivationTrack& track : asset_->activation)
    trackObjects_.emplace_back(find(track.object));
  for (const TimelineMarker& m : asset_->markers) markerObjects_.emplace_back(find(m.object));
  startStates_.assign(trackObjects_.size(), false);
}

void TimelinePlayer::OnEnable() {
  if (playOnAwake && asset_) Play();
}

void TimelinePlayer::OnDisable() { Stop(); }

void TimelinePlayer::Update() {
  if (playing()) Advance(Time::deltaTime(world()));
}

void TimelinePlayer::Play() {
  if (!asset_) return;
  // A running play is stopped first so its objects are restored; otherwise the loop below would
  // record mid-play states as the starting ones.
  if (playing_) Stop();
  for (std::size_t i = 0; i < trackObjects_.size(); ++i) {
    const GameObject* o = trackObjects_[i].Get();
    startStates_[i] = o && o->activeSelf();
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  nextMarker_ = 0;
  Evaluate();
  // Markers at time 0 are called at once. One of them may stop the play, so playing_ is looked at
  // again before the end test.
  FireMarkers(0);
  if (playing_ && time_ >= asset_->duration) Stop();
}

void TimelinePlayer::Stop() {
  if (!playing_) return;
  // Cleared before the objects are restored and the event is raised, so a Stop called from either
  // returns at once.
  playing_ = false;
  paused_ = false;
  time_ = 0;
  for (std::size_t i = 0; i < trackObjects_.size(); ++i) {
    if (GameObject* o = trackObjects_[i].Get()) o->SetActive(startStates_[i]);
  }
  stopped.Raise(*this);
}

void TimelinePlayer::Pause() {
  if (playing_) paused_ = true;
}

void TimelinePlayer::Resume() {
  if (playing_) paused_ = false;
}

void TimelinePlayer::SetTime(float seconds) {
  if (!asset_) return;
  time_ = std::clamp(seconds, 0.0f, asset_->duration);
  const auto& markers = asset_->markers;
  // Finds the first marker later than the playhead, which needs the markers sorted by time. With
  // markers at 1, 2 and 3, a seek to 2 gives index 2: the marker at 2 counts as passed. Seeking
  // back makes later markers due again.
  nextMarker_ = static_cast<int>(
      std::upper_bound(markers.begin(), markers.end(), time_,
                       [](float t, const TimelineMarker& m) { return t < m.time; }) -
      markers.begin());
  if (playing_) Evaluate();
}

void TimelinePlayer::Advance(float seconds) {
  if (!playing() || seconds <= 0) return;
  // Capped at the duration: 4.9 plus 0.2 in a timeline of 5 gives exactly 5, so markers at 5 are
  // still called and the end test holds.
  time_ = std::min(time_ + seconds, asset_->duration);
  Evaluate();
  FireMarkers(time_);
  if (playing_ && time_ >= asset_->duration) Stop();
}

void TimelinePlayer::Evaluate() {
  for (std::size_t i = 0; i < trackObjects_.size(); ++i) {
    if (GameObject* o = trackObjects_[i].Get()) o->SetActive(asset_->activation[i].ActiveAt(time_));
  }
}

void TimelinePlayer::FireMarkers(float to) {
  const Timeline* playingAsset = asset_;
  const auto& markers = asset_->markers;
  while (nextMarker_ < static_cast<int>(markers.size()) && markers[nextMarker_].time <= to) {
    // Stepped past before the call, so an operation that advances the play again does not repeat
    // this marker. A marker whose object is gone is used up too.
    const int index = nextMarker_++;
    if (GameObject* o = markerObjects_[index].Get()) {
      world().CallOperation(*o, markers[index].operation, markers[index].argument);
    }
    // The operation may have stopped the play or switched the timeline.
    if (!playing_ || asset_ != playingAsset) return;
  }
}

}  // namespace eng

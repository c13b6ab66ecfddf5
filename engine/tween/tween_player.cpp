/*
 * Builds one tween from the component's authored fields and keeps its handle. Restart and
 * PlayForward go through Make only while that handle is inactive; otherwise they steer the tween
 * they have, so its recorded start values survive. PlayBackwards and Kill pass straight to the
 * handle and build nothing. Since the fields are read in Make alone, a later change to them shows
 * only after the tween has been killed and made again.
 */
#include "engine/tween/tween_player.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "engine/data/enum_registry.h"
#include "engine/tween/tween_channels.h"

namespace eng {

SF_REGISTER(eng::TweenPlayer, "Eng.TweenPlayer", SF_BASES(eng::Component));
SF_REGISTER_ENUM(eng::TweenKind, "Eng.TweenKind", Move, LocalMove, Rotate, LocalRotate, Scale, Fade,
                 Fill, Tint);
SF_OPERATIONS(eng::TweenPlayer, eng::Component, eng::op("Restart", &eng::TweenPlayer::Restart),
              eng::op("PlayForward", &eng::TweenPlayer::PlayForward),
              eng::op("PlayBackwards", &eng::TweenPlayer::PlayBackwards));

namespace {

// The first component of the object that has the channel.
template <class Find>
Component* WithChannel(GameObject& object, Find find) {
  // The count is taken once, so find must not add or remove components.
  for (int i = 0, n = object.componentCount(); i < n; ++i) {
    Component& c = object.GetComponentAt(i);
    if (find(c)) return &c;
  }
  return nullptr;
}

}  // namespace

void TweenPlayer::OnEnable() {
  if (playOnEnable) Restart();
}

// Completion does not release this tween and it may drive another object, so it is ended here
// along with its player.
void TweenPlayer::OnDestroy() { tween_.Kill(); }

GameObject* TweenPlayer::TargetObject() const {
  // Generation 0 means no target was named. Testing Get() for null instead would make a destroyed
  // target fall back to this object and animate the wrong one.
  if (target.handle().generation == 0) return &gameObject();
  return target.Get();  // named but gone: nothing to play
}

void TweenPlayer::Restart() {
  if (tween_.IsActive()) {
    tween_.Restart();
  } else {
    tween_ = Make();
  }
}

void TweenPlayer::PlayForward() {
  if (tween_.IsActive()) {
    tween_.PlayForward();
  } else {
    tween_ = Make();
  }
}

void TweenPlayer::PlayBackwards() { tween_.PlayBackwards(); }

void TweenPlayer::Kill(bool complete) { tween_.Kill(complete); }

Tween TweenPlayer::Make() {
  GameObject* object = TargetObject();
  if (!object) {
    Log::Warning("TweenPlayer on \"" + gameObject().name() + "\": its target is gone");
    // The empty handle is inactive, so the next Restart or PlayForward looks for the target again.
    return {};
  }
  Transform& t = object->transform();
  const float d = timing.duration;
  Tween made;
  switch (kind) {
    case TweenKind::Move:
      made = Tween::Move(t, endValue, d);
      break;
    case TweenKind::LocalMove:
      made = Tween::LocalMove(t, endValue, d);
      break;
    case TweenKind::Rotate:
      made = Tween::Rotate(t, endValue, d);
      break;
    case TweenKind::LocalRotate:
      made = Tween::LocalRotate(t, endValue, d);
      break;
    case TweenKind::Scale:
      made = Tween::Scale(t, endValue, d);
      break;
    case TweenKind::Fade:
    case TweenKind::Fill: {
      const TweenChannel channel =
          kind == TweenKind::Fade ? TweenChannel::Alpha : TweenChannel::Fill;
      Component* widget = WithChannel(
          *object, [channel](Component& c) { return TweenChannels::FindFloat(c, channel); });
      if (!widget) {
        Log::Error("TweenPlayer on \"" + gameObject().name() + "\": \"" + object->name() +
                   "\" has nothing to " + (kind == TweenKind::Fade ? "fade" : "fill"));
        return {};
      }
      made = kind == TweenKind::Fade ? Tween::Fade(*widget, endAmount, d)
                                     : Tween::Fill(*widget, endAmount, d);
      break;
    }
    case TweenKind::Tint: {
      Component* widget =
          WithChannel(*object, [](Component& c) { return TweenChannels::FindColor(c); });
      if (!widget) {
        Log::Error("TweenPlayer on \"" + gameObject().name() + "\": \"" + object->name() +
                   "\" has nothing to tint");
        return {};
      }
      made = Tween::Tint(*widget, endColor, d);
      break;
    }
  }
  // With auto-kill off, completion leaves the record at rest instead of retiring it, so the handle
  // stays active for a replay or reversal. The first step comes in a later tween phase, so the
  // delay set here still counts from the start.
  made.SetDelay(timing.delay).SetEase(timing.ease).SetRealTime(timing.realTime).SetAutoKill(false);
  return made;
}

}  // namespace eng

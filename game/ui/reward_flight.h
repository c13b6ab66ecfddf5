#pragma once
// A reward icon's flight between two anchors: from the start anchor to the end anchor along a
// shallow arc, on real time so that it flies while the game is paused, ending exactly on the end
// anchor and then telling its listeners. Where the anchors stand is read every frame, so an
// anchor moved during the flight is followed.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/tween/ease.h"

namespace game {

class RewardFlight : public eng::Component {
  SF_TYPE(RewardFlight)

  eng::Ref<eng::Transform> icon;  // what flies; this object's own transform when unset
  eng::Ref<eng::Transform> start;
  eng::Ref<eng::Transform> end;
  float duration = 0.8f;    // seconds of real time
  float arcHeight = 120;    // how far the middle of the path bows up, in canvas pixels
  float startScale = 1.4f;  // the icon shrinks from this to 1 on its way
  eng::Ease ease = eng::Ease::InOutQuad;

  eng::Event<> onComplete;

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("start", start);
    v("end", end);
    v("duration", duration);
    v("arcHeight", arcHeight);
    v("startScale", startScale);
    v("ease", ease);
  }

  // From the start anchor again; a flight under way starts over.
  void Play();
  bool flying() const { return flying_; }
  bool arrived() const { return arrived_; }

  void Update() override;

 private:
  eng::Transform& Icon() const;
  void Place(float t);

  float elapsed_ = 0;
  bool flying_ = false;
  bool arrived_ = false;
};

}  // namespace game

#pragma once
// The hero's web lines in the intro cutscene: switched on by the cutscene's timeline, a shot
// sends a web from the hand to its target, and switching it off takes the web away. The first
// shot of the cutscene also slows the world for a moment (0.13 for 0.1 s of game time).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/player/web/web_multi_line.h"

namespace game {

class IntroWebShot : public eng::Component {
  SF_TYPE(IntroWebShot)

  static constexpr float kWebSeconds = 10;  // the web stays on the hand this long

  eng::Ref<eng::Transform> hand;
  eng::Ref<eng::Transform> target;
  eng::TemplateRef webPrefab;  // a WebMultiLine template
  eng::Ref<WebMultiLine> web;  // the web it made

  template <class V>
  void Fields(V& v) {
    v("hand", hand);
    v("target", target);
    v("webPrefab", webPrefab);
  }

  void Start() override;
  void OnDisable() override;

 protected:
  void ShootWeb();
};

class IntroCutsceneWeb1 : public IntroWebShot {
  SF_TYPE(IntroCutsceneWeb1)

  static constexpr float kSlowScale = 0.13f;
  static constexpr float kSlowSeconds = 0.1f;  // game time

  void Start() override;
  void StopSlow();
};

class IntroCutsceneWeb2 : public IntroWebShot {
  SF_TYPE(IntroCutsceneWeb2)
};

}  // namespace game

#pragma once
// The little flying robot and its speech bubble. Each bringing out lasts a while, then the bot
// puts itself away until the game scene starts again; what it is asked to say meanwhile is
// ignored. One line shows at a time: a new request replaces the running one, except an idle
// quote, which waits for silence.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class CompanionBot : public eng::Component {
  SF_TYPE(CompanionBot)

  static constexpr float kLineSeconds = 2;  // game time a line shows
  static constexpr float kOutSeconds = 10;  // game time the bot stays out
  static constexpr float kQuoteSize = 0.8f;
  static constexpr float kMaxFontPixels = 400;

  std::vector<std::string> randomQoutes;
  std::vector<std::string> swingQoutes;
  eng::Ref<eng::Text> chatBox;  // its parent object is the bubble
  eng::AudioClip* saySFX = nullptr;
  // The bubble's text is drawn in screen pixels: a line's size times this is its font size.
  float fontPixelsPerSize = 40;

  template <class V>
  void Fields(V& v) {
    v("randomQoutes", randomQoutes);
    v("swingQoutes", swingQoutes);
    v("chatBox", chatBox);
    v("saySFX", saySFX);
    v("fontPixelsPerSize", fontPixelsPerSize);
  }

  void OnEnable() override;
  void OnDisable() override;

  void SayCustomMessage(std::string_view message, float size, bool playSound = false);
  void SaySwing();
  void SayRandomQoute();
  void StopSaying();

  bool saying() const { return static_cast<bool>(sayCor_); }

 private:
  eng::Routine SayRoutine(std::string message, float size, bool playSound);
  eng::Routine PutAwayLater();
  void StartLine(std::string_view message, float size, bool playSound);
  // A uniformly drawn entry; null for an empty list.
  const std::string* Pick(const std::vector<std::string>& quotes);
  void ShowBubble(bool shown);
  int FontSizeFor(float size) const;

  eng::RoutineHandle sayCor_;
};

}  // namespace game

/*
 * Shows timed lines through a single routine handle, sayCor_, which doubles as the busy flag. A
 * speech request first checks that the object is active; StartLine then swaps the running routine
 * for a new SayRoutine, which fills the bubble, waits and empties it. Enabling starts a separate
 * countdown that ends by deactivating the object, and OnDisable then clears up.
 */
#include "game/player/companion/companion_bot.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/one_shot.h"

namespace game {

void CompanionBot::OnEnable() { StartRoutine(PutAwayLater()); }

void CompanionBot::OnDisable() {
  // Deactivation has stopped the routines; leave no half-said line in the bubble.
  sayCor_ = {};
  if (!gameObject().scene().isLoaded()) return;  // going with its scene
  if (eng::Text* text = chatBox.Get()) text->SetText("");
  ShowBubble(false);
}

eng::Routine CompanionBot::PutAwayLater() {
  co_await eng::Seconds{kOutSeconds};
  gameObject().SetActive(false);
}

void CompanionBot::SayCustomMessage(std::string_view message, float size, bool playSound) {
  if (!gameObject().activeInHierarchy()) return;
  StartLine(message, size, playSound);
}

void CompanionBot::SaySwing() {
  if (!gameObject().activeInHierarchy()) return;
  if (const std::string* quote = Pick(swingQoutes)) StartLine(*quote, kQuoteSize, false);
}

void CompanionBot::SayRandomQoute() {
  if (!gameObject().activeInHierarchy() || saying()) return;
  if (const std::string* quote = Pick(randomQoutes)) StartLine(*quote, kQuoteSize, false);
}

void CompanionBot::StopSaying() {
  StopRoutine(sayCor_);
  sayCor_ = {};
  if (eng::Text* text = chatBox.Get()) text->SetText("");
  ShowBubble(false);
}

void CompanionBot::StartLine(std::string_view message, float size, bool playSound) {
  // The old routine is stopped first, or its ending would blank the new line and clear the new
  // handle.
  StopRoutine(sayCor_);
  sayCor_ = {};
  // The text is copied because the routine outlives this call, while the view may refer to a
  // caller's temporary.
  sayCor_ = StartRoutine(SayRoutine(std::string(message), size, playSound));
}

eng::Routine CompanionBot::SayRoutine(std::string message, float size, bool playSound) {
  const UserData* user = SceneUserData(world());
  // Only user data that says so mutes the sound; with no user data it plays.
  if (playSound && !(user && user->sfxMute)) {
    PlayTempAudioAt(world(), saySFX, transform().position(), 1);
  }
  ShowBubble(true);
  if (eng::Text* text = chatBox.Get()) {
    text->SetFontSize(FontSizeFor(size));
    text->SetText(message);
  }
  eng::Log::Info(message);
  co_await eng::Seconds{kLineSeconds};
  if (eng::Text* text = chatBox.Get()) text->SetText("");
  ShowBubble(false);
  // Makes saying() false again, which lets the next idle quote through.
  sayCor_ = {};
}

int CompanionBot::FontSizeFor(float size) const {
  // At 40 pixels per size, 0.8 gives 32, while 20 gives 800 and is capped at 400. The negated test
  // below also catches NaN, which would fail a plain "less than 1".
  const float pixels = size * fontPixelsPerSize;
  // A size from a caller or the data that makes no sense still draws a readable line.
  if (!(pixels >= 1)) return 1;
  return static_cast<int>(std::lround(std::fmin(pixels, kMaxFontPixels)));
}

const std::string* CompanionBot::Pick(const std::vector<std::string>& quotes) {
  if (quotes.empty()) return nullptr;
  const int index = world().random().Range(0, static_cast<int>(quotes.size()));
  // Points into the list itself, so it is good only until the list changes; the callers pass it
  // straight to StartLine.
  return &quotes[static_cast<std::size_t>(index)];
}

void CompanionBot::ShowBubble(bool shown) {
  eng::Text* text = chatBox.Get();
  eng::Transform* bubble = text ? text->transform().parent() : nullptr;
  if (bubble) bubble->gameObject().SetActive(shown);
}

}  // namespace game

SF_REGISTER(game::CompanionBot, "Game.CompanionBot", SF_BASES(eng::Component));

#pragma once
// The pickup in the city that unlocks the companion. Touched once, it brings the bot out with a
// greeting and remembers the unlock; on every later start of the game scene it brings the bot
// out by itself and goes.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/physics/collider.h"

namespace game {

class BotUnlocker : public eng::Component {
  SF_TYPE(BotUnlocker)

  static constexpr const char* kUnlockedKey = "Unlocked";
  static constexpr float kCheckDelay = 0.5f;  // game seconds after the first frame

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void CheckForBot();

 private:
  // Gone, or on its way out at the frame's end: a second touch in the same frame is not a
  // second unlock.
  bool taken_ = false;
};

// The bot of the live player's companion, brought out; nothing without a player or a bot.
void BringOutPlayersBot(const eng::World& world);

}  // namespace game

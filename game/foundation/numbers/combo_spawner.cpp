#include "game/foundation/numbers/combo_spawner.h"

#include <charconv>
#include <string_view>

#include "engine/core/transform.h"
#include "game/foundation/numbers/live_player_transform.h"

namespace game {

namespace {

// "+25", "0", "-3" on the stack: heals and pickups come in bursts and should not allocate.
class SignedText {
 public:
  explicit SignedText(int amount) {
    char* begin = buffer_;
    if (amount > 0) *begin++ = '+';
    end_ = std::to_chars(begin, buffer_ + sizeof buffer_, amount).ptr;
  }
  std::string_view view() const { return {buffer_, static_cast<std::size_t>(end_ - buffer_)}; }

 private:
  char buffer_[16];  // a sign, a plus and ten digits fit
  char* end_ = buffer_;
};

}  // namespace

void ComboSpawner::Start() {
  // The two kinds that come in bursts during a fight, so the first fight does not allocate.
  if (damage) damage->PrewarmPool(world());
  if (ko) ko->PrewarmPool(world());
}

std::string ComboSpawner::SignedAmount(int amount) {
  SignedText text(amount);
  return std::string(text.view());
}

eng::FloatingNumberHandle ComboSpawner::SpawnDamage(const eng::Vec3& pos, int value) {
  return damage ? damage->Spawn(world(), pos, value) : eng::FloatingNumberHandle{};
}

eng::FloatingNumberHandle ComboSpawner::SpawnOnPlayer(const eng::FloatingNumberStyle* style,
                                                      const eng::Vec3& pos, int amount) {
  if (!style) return {};
  const SignedText text(amount);
  eng::FloatingNumberHandle handle = style->Spawn(world(), pos, text.view());
  // Without a player the number stays where it was spawned.
  if (eng::Transform* player = LivePlayerTransform(world())) handle.SetFollowedTarget(player);
  return handle;
}

eng::FloatingNumberHandle ComboSpawner::SpawnHealth(const eng::Vec3& pos, int value) {
  return SpawnOnPlayer(health, pos, value);
}

eng::FloatingNumberHandle ComboSpawner::SpawnCash(const eng::Vec3& pos, int value) {
  return SpawnOnPlayer(cash, pos, value);
}

eng::FloatingNumberHandle ComboSpawner::SpawnMiss(const eng::Vec3& pos) {
  return miss ? miss->Spawn(world(), pos) : eng::FloatingNumberHandle{};
}

eng::FloatingNumberHandle ComboSpawner::SpawnKO(const eng::Vec3& pos, eng::Transform& follow) {
  return ko ? ko->Spawn(pos, follow) : eng::FloatingNumberHandle{};
}

}  // namespace game

SF_REGISTER(game::ComboSpawner, "Game.ComboSpawner", SF_BASES(eng::Component));

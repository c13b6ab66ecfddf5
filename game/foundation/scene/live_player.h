#pragma once
// What the foundation needs of the hero, who comes from the player's own library: the skin of the
// model now worn and the health to heal. The spawner component implements IPlayerSource and hands
// out the live player, or null while none exists (before spawning, between death and respawn).
namespace eng {
class World;
}

namespace game {

class Skin;

class ILivePlayer {
 public:
  virtual const Skin* SelectedSkin() const = 0;
  virtual void Heal(int amount) = 0;

 protected:
  ~ILivePlayer() = default;
};

class IPlayerSource {
 public:
  virtual ILivePlayer* LivePlayer() = 0;

 protected:
  ~IPlayerSource() = default;
};

// The live player of the world's game scene, or null.
ILivePlayer* FindLivePlayer(const eng::World& world);

// What a skin divides cooldowns by. A bonus of 0 or less would stop or reverse a recharge and an
// infinite or NaN one would end it at once or poison it, so any of those (or no skin) counts as 1.
float CooldownDivisor(const Skin* skin);

// The worn skin's bonuses; without a player (or skin) there is none.
int SelectedEnergyBonus(const eng::World& world);
float SelectedCooldownDivisor(const eng::World& world);

}  // namespace game

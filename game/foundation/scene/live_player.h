#pragma once
// What the foundation needs of the hero, who comes from the player's own library: the skin of the
// model now worn and the health to heal. The spawner component implements IPlayerSource and hands
// out the live player, or null while none exists (before spawning, between death and respawn).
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

// The live player of the game scene, or null.
ILivePlayer* FindLivePlayer();

// The worn skin's bonuses; without a player (or skin) there is none. A cooldown divisor of 0 or
// less would stop or reverse a recharge, so it counts as 1.
int SelectedEnergyBonus();
float SelectedCooldownDivisor();

}  // namespace game

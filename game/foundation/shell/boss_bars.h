#pragma once
// The HUD's list of boss health bars as the UI shell holds it. The list's class lives with the
// enemies, above the shell's library; the shell's reference checks this interface when the scene
// loads, and the enemies reach their class through it without a cast.
namespace game {

class BossMissionUI;

class IBossBars {
 public:
  virtual BossMissionUI& BossBarList() = 0;

 protected:
  ~IBossBars() = default;
};

}  // namespace game

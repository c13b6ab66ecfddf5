#pragma once
// The mystery chest's reward window as the UI shell holds it. The window's class lives with the
// hero menu, above the shell's library; the shell's reference checks this interface when the
// scene loads, and an opened chest reaches the window through it without a cast.
namespace game {

class MysteryBox;

class IMysteryBoxWindow {
 public:
  // Shows the window for the chest that was opened; claiming its reward takes that chest away.
  virtual void ShowFor(MysteryBox& chest) = 0;

 protected:
  ~IMysteryBoxWindow() = default;
};

}  // namespace game

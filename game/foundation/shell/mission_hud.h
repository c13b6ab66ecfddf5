#pragma once
// The mission HUD widgets as the UI shell holds them. Their classes live with the HUD, above the
// missions and the shell; the shell's references check these interfaces when the scene loads,
// and a mission reaches its widget through them (showing or hiding one is switching the
// referenced component's object). The records they pass are the missions' own, named here only.
#include <string>

#include "engine/core/event.h"
#include "engine/core/interface_ref.h"
#include "game/foundation/shell/car_zip.h"

namespace eng {
class Component;
class Transform;
}  // namespace eng

namespace game {

struct Conversation;
class FindCatMission;
class RoberyMission;

// The emergency notice: a text and an icon that show for a few seconds, then shrink away.
class IEmergencyNotice {
 public:
  virtual void SetNotification(const std::string& text, const std::string& icon) = 0;

 protected:
  ~IEmergencyNotice() = default;
};

// The dialogue box: one line at a time; a tap on the box raises DialogClick.
class IDialogueBox {
 public:
  virtual void ShowDialog(const Conversation& conversation) = 0;
  virtual void HideDialog() = 0;
  virtual eng::Event<>& DialogClick() = 0;

 protected:
  ~IDialogueBox() = default;
};

// The robbery's talk widget, which starts the victim's dialogue.
class IRoberyHud {
 public:
  virtual void SetMission(RoberyMission* mission) = 0;

 protected:
  ~IRoberyHud() = default;
};

// The cutscene's dodge button: shown for a quick-time dodge; a press raises DodgePressed.
class ICutsceneHud {
 public:
  virtual void ShowDodgeBtn(bool isActive) = 0;
  virtual eng::Event<>& DodgePressed() = 0;

 protected:
  ~ICutsceneHud() = default;
};

// The find-the-cat widget: talks to the quest-giver when the hero comes close and holds the
// arrow that leads to the cat.
class IFindCatHud {
 public:
  virtual void SetMission(FindCatMission* mission) = 0;
  // Points the arrow at the target and shows it; null hides it.
  virtual void GuideTo(eng::Transform* target) = 0;

 protected:
  ~IFindCatHud() = default;
};

// The delivery icons: how many drop-offs are done.
class IShippingHud {
 public:
  virtual void SetComplete(int count) = 0;

 protected:
  ~IShippingHud() = default;
};

// The stop-the-car hints on the zip and attack buttons, and the car they point at (its
// off-screen marker goes while the zip hint shows).
class IStopCarHud : public ICarZipPrompt {
 public:
  virtual void ShowAttack() = 0;
  virtual void HideAttack() = 0;
  virtual void SetCar(eng::InterfaceRef<IZipCar> car) = 0;

 protected:
  ~IStopCarHud() = default;
};

}  // namespace game

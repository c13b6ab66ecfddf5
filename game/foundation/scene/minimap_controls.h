#pragma once
// What the scene registry holds of the minimap, whose classes live in the UI library above this
// one: the two HUD controls, north-up or turning with the view, and how much of the city shows.
namespace game {

class IMinimapControls {
 public:
  // True keeps north up; false turns the picture with the main camera.
  virtual void SetCameraMode(bool isLocked) = 0;
  // Half the picture's height, in metres.
  virtual void SetCameraSize(float size) = 0;

 protected:
  ~IMinimapControls() = default;
};

}  // namespace game

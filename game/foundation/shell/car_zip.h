#pragma once
// What the zip search needs of the runaway car (a component on a zip point's node or one of its
// ancestors) and of the HUD's car-zip prompt, which the scene's UI shell hands out.
namespace game {

class IZipCar {
 public:
  virtual bool CanZip() const = 0;

 protected:
  ~IZipCar() = default;
};

class ICarZipPrompt {
 public:
  virtual void ShowZip() = 0;
  virtual void HideZip() = 0;

 protected:
  ~ICarZipPrompt() = default;
};

class ICarZipPromptSource {
 public:
  virtual ICarZipPrompt* CarZipPrompt() = 0;

 protected:
  ~ICarZipPromptSource() = default;
};

}  // namespace game

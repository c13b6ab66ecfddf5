#pragma once
// The seven-day login check as the shell runs it after a result panel closes; the login's type
// lives above this library and sits on the shell's own object.
namespace game {

class ISevenDayLoginCheck {
 public:
  virtual void CheckLogin7Day() = 0;

 protected:
  ~ISevenDayLoginCheck() = default;
};

}  // namespace game

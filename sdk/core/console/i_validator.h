#pragma once
// One console check: is a service or a setting there (in the console's world)? A check is a
// registered concrete class implementing this; the console makes a fresh one at every rebuild and
// reads each property once.
#include <string>

#include "engine/data/interface_info.h"
#include "sdk/core/console/e_validator_level.h"

namespace eng {
class World;
}

namespace quarlo {

class IValidator {
 public:
  SF_INTERFACE("Quarlo.IValidator")
  virtual ~IValidator() = default;

  virtual EValidatorLevel Level() const = 0;
  virtual std::string Name() const = 0;
  virtual bool IsValid(eng::World& world) const = 0;
};

}  // namespace quarlo

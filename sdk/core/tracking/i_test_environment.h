#pragma once
// A service that can tell the packages they run in a test environment. Nothing in the game
// registers one.
#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class ITestEnvironment : public IGlobalService<ITestEnvironment> {
 public:
  SF_INTERFACE("Quarlo.ITestEnvironment")
  virtual ~ITestEnvironment() = default;
  virtual bool IsTestEnvironment() const = 0;
};

class TestEnvironment {
 public:
  // True only when a registered test environment says so.
  static bool IsTestEnvironment() {
    return ITestEnvironment::Exist() && ITestEnvironment::Global()->IsTestEnvironment();
  }
};

}  // namespace quarlo

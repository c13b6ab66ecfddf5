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
  // True only when a test environment registered in the world says so.
  static bool IsTestEnvironment(eng::World& world) {
    return ITestEnvironment::Exist(world) && ITestEnvironment::Global(world)->IsTestEnvironment();
  }
};

}  // namespace quarlo

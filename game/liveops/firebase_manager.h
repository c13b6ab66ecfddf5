#pragma once
// Starts cloud messaging and hands the device's push token to the attribution service, so that
// attribution can reach the device. The token is never written to the log. Once per run.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "platform/services/dependency_status.h"

namespace game::FirebaseSystem {

class FirebaseManager : public eng::Component {
  SF_TYPE(FirebaseManager)

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& from);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct TokenRequest {
    bool done = false;
    std::optional<std::string> token;
  };

  void OnDependencies(platform::DependencyStatus status);
  eng::Routine GetTokenAsync();
};

}  // namespace game::FirebaseSystem

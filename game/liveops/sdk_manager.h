#pragma once
// The services' readiness flags, on a persistent object: remote configuration and the push
// set-up raise them. The first holder keeps the post; a later copy neither replaces it nor goes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/data/register_type.h"

namespace game {

class Manager : public eng::Component {
  SF_TYPE(Manager)

  static Manager* instance(const eng::World& world) { return eng::CurrentInstance<Manager>(world); }

  bool loadRemoveConfigSuccess = false;  // remote values were read
  bool firebaseIsReady = false;          // remote configuration's dependency check succeeded
  bool firebaseMessingIsReady = false;   // the push callbacks are subscribed
  bool _Debug = false;

  template <class V>
  void Fields(V& v) {
    v("_Debug", _Debug);
  }

  void Awake() override;
  void OnDestroy() override;

  // Sends nothing; kept for the callers that have it.
  void LogEventFirebase(const std::string&) {}
};

}  // namespace game

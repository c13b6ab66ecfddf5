/*
 * Resolves the messaging dependencies, subscribes to tokens and messages, and forwards the
 * requested token to attribution. Control runs from Start through an asynchronous dependency check
 * to OnDependencies, which subscribes before it starts the token routine. When the dependencies
 * are not available, the run ends there with an error in the log: no subscription, no ready flag,
 * no token. Callbacks hold the component through a Ref, so an answer that comes after its removal
 * does nothing.
 */
#include "game/liveops/firebase_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/liveops/sdk_manager.h"
#include "platform/services/attribution_backend.h"
#include "platform/services/dependency_check.h"
#include "platform/services/messaging_backend.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::FirebaseSystem::FirebaseManager, "Game.FirebaseSystem.FirebaseManager",
            SF_BASES(eng::Component));

namespace game::FirebaseSystem {

void FirebaseManager::Awake() {
  if (!eng::InstanceSlotOf<FirebaseManager>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
  }
}

void FirebaseManager::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void FirebaseManager::Start() {
  // A copy that Awake has sent for removal stops here, so only the holder of the instance slot
  // subscribes.
  if (eng::CurrentInstance<FirebaseManager>(world()) != this) return;
  eng::Ref<FirebaseManager> self(this);
  quarlo::LocalServices(world()).dependencies().CheckAndFixOnMainThread(
      "messaging", [self](platform::DependencyStatus status) {
        if (FirebaseManager* live = self.Get()) live->OnDependencies(status);
      });
}

void FirebaseManager::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    eng::Log::Error("Could not resolve all Firebase dependencies: " +
                    std::string(platform::DependencyStatusName(status)));
    return;
  }
  platform::MessagingBackend& messaging = quarlo::LocalServices(world()).messaging();
  eng::Ref<FirebaseManager> self(this);
  messaging.SubscribeTokenReceived([self](const std::string& token) {
    if (FirebaseManager* live = self.Get()) live->OnTokenReceived(token);
  });
  messaging.SubscribeMessageReceived([self](const std::string& from) {
    if (FirebaseManager* live = self.Get()) live->OnMessageReceived(from);
  });
  // Ready means that the dependencies are resolved and both handlers are subscribed; the token may
  // still be on its way.
  if (Manager* manager = Manager::instance(world())) manager->firebaseMessingIsReady = true;
  StartRoutine(GetTokenAsync());
  eng::Log::Info("Firebase Cloud Messaging and ready");
}

eng::Routine FirebaseManager::GetTokenAsync() {
  // The callback shares ownership of the request, so a late answer still has valid memory to write
  // to when the routine is already gone.
  auto request = std::make_shared<TokenRequest>();
  quarlo::LocalServices(world()).messaging().GetTokenAsync(
      [request](const std::optional<std::string>& token) {
        request->token = token;
        request->done = true;
      });
  while (true) {
    // The wait comes before the test, so even an answer given at once is used no earlier than the
    // end of the frame.
    co_await eng::EndOfFrame{};
    if (request->done) break;
  }
  eng::Log::Info("GET TOKEN ASYNC ");
  // An answer without a token also ends the wait, but leaves attribution untouched.
  if (request->token) quarlo::LocalServices(world()).attribution().SetPushToken(*request->token);
}

void FirebaseManager::OnTokenReceived(const std::string&) {
  eng::Log::Info("Received Registration Token: ");
}

void FirebaseManager::OnMessageReceived(const std::string& from) {
  eng::Log::Info("Received a new message from: " + from);
}

}  // namespace game::FirebaseSystem

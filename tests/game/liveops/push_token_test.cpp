// The push set-up: cloud messaging's callbacks, and the token handed to attribution, never shown.
#include <gtest/gtest.h>

#include "game/liveops/firebase_manager.h"
#include "game/liveops/sdk_manager.h"
#include "platform/services/attribution_backend.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

// Runs the push messaging start-up against scripted service answers and follows the device token
// from the dependency check, through the subscriptions and the token request, to attribution. Each
// test that needs particular answers sets its scenario before the components start, then steps the
// world and reads the outcome from the journal of service calls, the captured log and the
// component flags.
constexpr const char* kToken = "fQ3x-token-of-the-device-77Ab";

class PushTokenTest : public LiveOpsFixture {};

TEST_F(PushTokenTest, TheTokenReachesAttributionAtTheFirstEndOfFrameCheck) {
  // With no latency and no token delay the answers come on known frames, which is what lets the
  // steps below be counted one by one.
  UseScenario({{"latency", 0}, {"messaging", {{"token", kToken}, {"token_delay", 0}}}});
  Manager& manager = CreateObject("Manager").AddComponent<Manager>();
  CreateObject("Push").AddComponent<FirebaseSystem::FirebaseManager>();
  Step();  // starts: the check is asked
  Step();  // its answer subscribes and asks for the token
  EXPECT_TRUE(manager.firebaseMessingIsReady);
  EXPECT_TRUE(log().Contains("Firebase Cloud Messaging and ready"));
  EXPECT_TRUE(hub().attribution().pushToken().empty());
  Step(2);  // the token's answer, then the end-of-frame check that sees it
  EXPECT_EQ(hub().attribution().pushToken(), kToken);
  EXPECT_TRUE(log().Contains("GET TOKEN ASYNC "));
  EXPECT_TRUE(log().Contains("Received Registration Token: "));
  EXPECT_EQ(Calls("messaging", "subscribe_token_received").size(), 1u);
  EXPECT_EQ(Calls("messaging", "subscribe_message_received").size(), 1u);
  // Looking for the middle of the token rather than all of it also catches a line that shows it
  // with its ends cut off, while a masked form that keeps only the last few characters still
  // passes.
  for (const eng::LogLine& line : log().Lines()) {
    EXPECT_EQ(line.text.find("token-of-the-device"), std::string::npos) << line.text;
  }
  for (const std::string& line : hub().journal().lines()) {
    EXPECT_EQ(line.find("token-of-the-device"), std::string::npos) << line;
  }
}

TEST_F(PushTokenTest, AFailedCheckSubscribesNothingAndSendsNoToken) {
  UseScenario({{"dependency_status", "UnavailablePermission"}});
  Manager& manager = CreateObject("Manager").AddComponent<Manager>();
  CreateObject("Push").AddComponent<FirebaseSystem::FirebaseManager>();
  Settle();
  EXPECT_FALSE(manager.firebaseMessingIsReady);
  EXPECT_TRUE(Calls("messaging", "subscribe_token_received").empty());
  EXPECT_TRUE(Calls("messaging", "get_token").empty());
  EXPECT_TRUE(Calls("attribution", "set_push_token").empty());
  EXPECT_TRUE(log().Contains("Could not resolve all Firebase dependencies: UnavailablePermission"));
}

TEST_F(PushTokenTest, AFailedTokenRequestEndsWithoutAToken) {
  // A null token makes the request fail: it is journaled once, but nothing is handed to
  // attribution. No Manager is added here, so the component must also get through this without
  // one.
  UseScenario({{"messaging", {{"token", nullptr}}}});
  CreateObject("Push").AddComponent<FirebaseSystem::FirebaseManager>();
  Settle();
  EXPECT_EQ(Calls("messaging", "get_token").size(), 1u);
  EXPECT_TRUE(Calls("attribution", "set_push_token").empty());
}

TEST_F(PushTokenTest, TheFirstReadinessHolderKeepsThePost) {
  Manager& first = CreateObject("Manager").AddComponent<Manager>();
  eng::GameObject& later = CreateObject("Manager2");
  later.AddComponent<Manager>();
  // The later copy gets a frame in which it could take over the instance before the instance is
  // read.
  Step();
  EXPECT_EQ(Manager::instance(world()), &first);
  EXPECT_TRUE(later.activeSelf());  // a later copy is not destroyed
}

}  // namespace
}  // namespace game::test

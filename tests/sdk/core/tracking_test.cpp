// Static access to the analytics service and the remote configuration, with and without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/console/i_remote_config.h"
#include "sdk/core/remote/remote_config_utility.h"
#include "sdk/core/runner/quarlo_go.h"
#include "sdk/core/services/service_locator.h"
#include "sdk/core/tracking/firebase_tracking_utility.h"
#include "sdk/core/tracking/i_test_environment.h"
#include "sdk/core/tracking/tracking_script_base.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {

// Flattens each call to text that a test can compare: an event with two parameters becomes
// "ping/2", a property becomes "monet_ads=1". The using-declaration keeps the interface's other
// LogEvent overloads visible, since the override below would otherwise hide them.
class RecordingTracking final : public eng::Object, public IFirebaseTracking {
  SF_TYPE(RecordingTracking)
  using IFirebaseTracking::LogEvent;
  void LogEvent(std::string_view name, const std::vector<TrackingParameter>& params) override {
    events.push_back(std::string(name) + "/" + std::to_string(params.size()));
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    properties.push_back(std::string(name) + "=" + std::string(value));
  }
  std::vector<std::string> events;
  std::vector<std::string> properties;
};

// Stands for a configuration whose fetch the test completes by hand through the flag. It ignores
// the caller's default and answers "remote:" plus the key, so a value from the service can't be
// confused with the fallback.
class LateRemote final : public eng::Object, public IRemoteConfig {
  SF_TYPE(LateRemote)
  bool IsDataFetched() const override { return fetched; }
  std::string GetRemoteConfigData(std::string_view key, std::string_view) const override {
    return "remote:" + std::string(key);
  }
  bool fetched = false;
};

namespace {

class Ping final : public TrackingScriptBase {
 public:
  std::string EventName() const override { return "ping"; }
  std::vector<TrackingParameter> Parameters() const override {
    return {{"a", std::string("x")}, {"b", 2.0}};
  }
};

// The flag turns true only once the wait has ended, whichever way it ended. It is written through
// a pointer, so the bool must outlive the routine.
eng::Routine WaitThenMark(const eng::World& world, bool* done) {
  co_await RemoteConfigUtility::WaitForRemoteConfig(world);
  *done = true;
}

class TrackingTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { ServiceLocator::ResetStatics(); }
  // The world goes first, then the registrations. The tests register objects that live in their
  // own bodies, so the reset here keeps the next test from finding one that is already gone.
  void TearDown() override {
    WorldFixture::TearDown();
    ServiceLocator::ResetStatics();
  }
};

TEST_F(TrackingTest, WithoutAServiceNothingIsSentAndTheErrorSaysSo) {
  FirebaseTrackingUtility::SetUserProperty("monet_ads", "1");
  EXPECT_TRUE(log().Contains("FirebaseTracking is not initialized"));
  Ping().Track();  // the lookup says it
  EXPECT_TRUE(log().Contains("IFirebaseTracking is null!"));
  EXPECT_FALSE(TestEnvironment::IsTestEnvironment());
  // With no service registered the caller's own default comes back, and the miss is logged.
  EXPECT_EQ(RemoteConfigUtility::GetRemoteConfigData("bin", "2"), "2");
  EXPECT_TRUE(log().Contains(std::string(RemoteConfigUtility::kMissing)));
}

TEST_F(TrackingTest, ARegisteredServiceGetsEventObjectsAndProperties) {
  RecordingTracking tracking;
  IFirebaseTracking::Register(&tracking);
  // Both routes, the event tracking itself and the utility taking an event object, must reach the
  // service once with the same name and parameter count, which gives two equal entries.
  Ping().Track();
  FirebaseTrackingUtility::LogEvent(Ping());
  FirebaseTrackingUtility::SetUserProperty("monet_ads", "1");
  EXPECT_EQ(tracking.events, (std::vector<std::string>{"ping/2", "ping/2"}));
  EXPECT_EQ(tracking.properties, (std::vector<std::string>{"monet_ads=1"}));
}

TEST_F(TrackingTest, WaitingForRemoteConfigEndsOnTheFetchOrAfterTwentySeconds) {
  LateRemote remote;
  IRemoteConfig::Register(&remote);
  QuarloGo& runner = QuarloGo::Instance();
  bool done = false;
  runner.StartRoutine(WaitThenMark(world(), &done));
  // Five seconds is short of the limit and nothing is fetched yet, so the routine must still be
  // waiting.
  StepSeconds(5);
  EXPECT_FALSE(done);
  remote.fetched = true;
  StepSeconds(1.5f);
  EXPECT_TRUE(done);
  // This has to be checked before the second wait, which does log the timeout into the same
  // capture.
  EXPECT_FALSE(log().Contains("RemoteConfig data fetch timeout."));
  remote.fetched = false;
  done = false;
  runner.StartRoutine(WaitThenMark(world(), &done));
  // The second wait starts afresh: at 19 seconds it is still below the limit of twenty, and the 3
  // more bring it to 22, past it.
  StepSeconds(19);
  EXPECT_FALSE(done);
  StepSeconds(3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(log().Contains("RemoteConfig data fetch timeout."));
  // The timeout ends only the waiting. The service is still asked although its fetch never
  // finished, so the answer is "remote:bin" and not the default "2".
  EXPECT_EQ(RemoteConfigUtility::GetRemoteConfigData("bin", "2"), "remote:bin");
}

}  // namespace
}  // namespace quarlo::test

SF_REGISTER(quarlo::test::RecordingTracking, "Tests.Tracking.RecordingTracking", SF_BASES(),
            SF_INTERFACES(quarlo::IFirebaseTracking));
SF_REGISTER(quarlo::test::LateRemote, "Tests.Tracking.LateRemote", SF_BASES(),
            SF_INTERFACES(quarlo::IRemoteConfig));

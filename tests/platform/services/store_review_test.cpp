// The store's review flow done locally: a request hands out a ticket that launches once, and the
// scenario's error codes come back from the step they are set for.
#include "platform/services/store_review.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "platform/services/service_hub.h"
#include "tests/support/world_fixture.h"

namespace platform {
namespace {

class StoreReviewTest : public eng::test::WorldFixture {
 protected:
  ServiceHub& hub() { return ServiceHub::Of(world()); }
  // Goes through the real parser, so a test's document has to be a valid scenario or the call
  // throws.
  void Use(const nlohmann::json& doc) { hub().SetScenario(ParseServiceScenario(doc, "test")); }

  // Steps frames, handing the answers that fell due to the main thread, until none is waiting.
  void Settle() {
    // Stops as soon as nothing is waiting, and after 120 frames at the latest, so an answer that
    // never falls due cannot hang the test. A call made from inside an answer keeps the hub busy
    // and is settled by the same loop.
    for (int frame = 0; frame < 120 && !hub().idle(); ++frame) {
      Step();
      hub().Advance(world().clock().unscaledTime());
    }
  }

  // An empty value means the callback never ran, which is different from running with NoError.
  struct Outcome {
    std::optional<ReviewErrorCode> request;
    std::optional<ReviewErrorCode> launch;
  };

  // One review from request to launch, as the game runs it.
  Outcome Review(StoreReviewClient& client) {
    Outcome out;
    // Both callbacks write to the local result by reference, so they have to be answered by the
    // Settle below, before Review returns.
    client.RequestReviewFlow([&](ReviewErrorCode error, ReviewFlowTicket ticket) {
      out.request = error;
      // A failed request ends the review here, which leaves launch empty.
      if (error != ReviewErrorCode::NoError) return;
      client.LaunchReviewFlow(ticket, [&](ReviewErrorCode launched) { out.launch = launched; });
    });
    Settle();
    return out;
  }
};

TEST_F(StoreReviewTest, TheScenarioDecidesWhichStepFails) {
  struct Case {
    const char* request;
    const char* launch;
    ReviewErrorCode requestAnswer;
    std::optional<ReviewErrorCode> launchAnswer;
  };
  // When the request fails the launch must not be answered at all, hence nullopt, even though the
  // scenario would let it succeed.
  const Case cases[] = {
      {"NoError", "NoError", ReviewErrorCode::NoError, ReviewErrorCode::NoError},
      {"StoreNotFound", "NoError", ReviewErrorCode::StoreNotFound, std::nullopt},
      {"RequestFailed", "NoError", ReviewErrorCode::RequestFailed, std::nullopt},
      {"NoError", "LaunchFailed", ReviewErrorCode::NoError, ReviewErrorCode::LaunchFailed},
  };
  // A running total, because the hub's count carries on when the scenario is replaced. The first
  // row brings it to 1 and the other three must leave it there.
  int launched = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " / " + c.launch);
    Use({{"store_review", {{"request", c.request}, {"launch", c.launch}}}});
    StoreReviewClient client(hub());
    const Outcome out = Review(client);
    EXPECT_EQ(out.request, c.requestAnswer);
    EXPECT_EQ(out.launch, c.launchAnswer);
    if (c.launchAnswer == ReviewErrorCode::NoError) ++launched;
    EXPECT_EQ(hub().storeReview().launched(), launched);
  }
}

TEST_F(StoreReviewTest, ATicketLaunchesOnceAndAMadeUpOneNever) {
  StoreReviewClient client(hub());
  std::optional<ReviewFlowTicket> ticket;
  client.RequestReviewFlow([&](ReviewErrorCode, ReviewFlowTicket t) { ticket = t; });
  Settle();
  ASSERT_TRUE(ticket);
  std::vector<ReviewErrorCode> answers;
  const auto keep = [&](ReviewErrorCode e) { answers.push_back(e); };
  client.LaunchReviewFlow(*ticket, keep);
  // Made before the first launch has been answered, and still refused: the ticket is good for one
  // launch only.
  client.LaunchReviewFlow(*ticket, keep);
  // An id that no request here handed out; the call after it uses a default ticket. Both are
  // answered with InvalidRequest rather than left waiting.
  client.LaunchReviewFlow(ReviewFlowTicket{ticket->id + 7}, keep);
  client.LaunchReviewFlow(ReviewFlowTicket{}, keep);
  Settle();
  EXPECT_EQ(answers, (std::vector<ReviewErrorCode>{
                         ReviewErrorCode::NoError, ReviewErrorCode::InvalidRequest,
                         ReviewErrorCode::InvalidRequest, ReviewErrorCode::InvalidRequest}));
  EXPECT_EQ(hub().storeReview().launched(), 1);
}

TEST_F(StoreReviewTest, ClientsAreNumberedAndAnUnknownCodeIsABadScenario) {
  StoreReviewClient first(hub());
  StoreReviewClient second(hub());
  // The tests above create clients too, so #1 here shows that numbering starts afresh instead of
  // running on through the process.
  EXPECT_EQ(first.Describe(), "StoreReviewClient #1");
  EXPECT_EQ(second.Describe(), "StoreReviewClient #2");
  EXPECT_THROW(ParseServiceScenario({{"store_review", {{"request", "Sometimes"}}}}, "test"),
               eng::DataError);
  // An unknown field is refused just as an unknown code is, so a misspelt scenario cannot pass
  // unnoticed.
  EXPECT_THROW(ParseServiceScenario({{"store_review", {{"quota", 1}}}}, "test"), eng::DataError);
}

}  // namespace
}  // namespace platform

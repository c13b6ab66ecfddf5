#pragma once
// The phone store's in-app review flow, done locally. A client asks for the review flow and gets
// a ticket or an error code; launching the flow with that ticket answers done or an error code.
// Whether the store then shows its review sheet is the store's own affair: the game learns
// nothing of it. A ticket launches once; a made-up or spent ticket is an invalid request.
//
//   scenario: "store_review": { "request": "NoError", "launch": "NoError" }
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class ServiceHub;

enum class ReviewErrorCode {
  NoError = 0,
  StoreNotFound = 1,   // no store app on the phone
  RequestFailed = 2,   // the store could not prepare the flow
  LaunchFailed = 3,    // the store could not start the flow
  InvalidRequest = 4,  // a launch with a ticket the store did not hand out, or one already used
};

std::string_view ReviewErrorName(ReviewErrorCode code);
std::optional<ReviewErrorCode> ReviewErrorFromName(std::string_view name);

// What a successful request hands back, for the launch.
struct ReviewFlowTicket {
  std::uint64_t id = 0;
};

class StoreReview {
 public:
  explicit StoreReview(ServiceHub& hub) : hub_(hub) {}

  // A new client's number, as the store numbers them.
  std::uint64_t NewClient() { return ++clients_; }

  // onMain gets the error code and, with NoError, the ticket for the launch.
  void RequestReviewFlow(std::uint64_t client,
                         std::function<void(ReviewErrorCode, ReviewFlowTicket)> onMain);
  void LaunchReviewFlow(std::uint64_t client, ReviewFlowTicket ticket,
                        std::function<void(ReviewErrorCode)> onMain);

  // Flows launched to the end.
  int launched() const { return launched_; }

 private:
  ServiceHub& hub_;
  std::uint64_t clients_ = 0;
  std::uint64_t tickets_ = 0;
  std::set<std::uint64_t> open_;  // handed out and not launched yet
  int launched_ = 0;
};

// The game's handle on the review flow: made for one review, named for the log.
class StoreReviewClient {
 public:
  explicit StoreReviewClient(ServiceHub& hub);

  // "StoreReviewClient #3": which client of the run it is.
  std::string Describe() const;
  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewFlowTicket)> onMain);
  void LaunchReviewFlow(ReviewFlowTicket ticket, std::function<void(ReviewErrorCode)> onMain);

 private:
  ServiceHub* hub_;
  std::uint64_t id_;
};

}  // namespace platform

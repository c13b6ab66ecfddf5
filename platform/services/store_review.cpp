/*
 * Plays the store's side of a review from the scenario: a request opens a numbered ticket and a
 * launch spends it. Each step settles its result and journals it first, then passes the callback
 * to the hub with the scenario's latency. StoreReviewClient adds its own number and forwards to
 * the hub's StoreReview, whose set of open tickets is shared by the clients of that hub.
 */
#include "platform/services/store_review.h"

#include <array>
#include <utility>

#include "platform/services/service_hub.h"

namespace platform {
namespace {

// Both lookups read this table, so a code left out of it would be named "Unknown" and could not be
// parsed back from its name.
constexpr std::array<std::pair<ReviewErrorCode, std::string_view>, 5> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::RequestFailed, "RequestFailed"},
    {ReviewErrorCode::LaunchFailed, "LaunchFailed"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
}};

}  // namespace

std::string_view ReviewErrorName(ReviewErrorCode code) {
  for (const auto& [value, name] : kNames) {
    if (value == code) return name;
  }
  return "Unknown";
}

std::optional<ReviewErrorCode> ReviewErrorFromName(std::string_view name) {
  for (const auto& [value, known] : kNames) {
    if (known == name) return value;
  }
  return std::nullopt;
}

void StoreReview::RequestReviewFlow(std::uint64_t client,
                                    std::function<void(ReviewErrorCode, ReviewFlowTicket)> onMain) {
  const ReviewErrorCode error = hub_.scenario().storeReview.request;
  ReviewFlowTicket ticket;
  if (error == ReviewErrorCode::NoError) {
    // Counting up before use makes the first ticket 1. Id 0, which a failed request hands back, is
    // therefore never in open_, and launching it gives InvalidRequest.
    ticket.id = ++tickets_;
    open_.insert(ticket.id);
  }
  hub_.journal().Write("store_review", "request_review_flow",
                       {{"client", client}, {"result", ReviewErrorName(error)}});
  hub_.Deliver(hub_.scenario().latency, [error, ticket, onMain = std::move(onMain)] {
    if (onMain) onMain(error, ticket);
  });
}

void StoreReview::LaunchReviewFlow(std::uint64_t client, ReviewFlowTicket ticket,
                                   std::function<void(ReviewErrorCode)> onMain) {
  ReviewErrorCode error = ReviewErrorCode::InvalidRequest;
  // erase returns how many ids it removed, so one call both checks and spends the ticket. It is
  // spent even when the scenario makes the launch fail: a second try needs a new request.
  if (open_.erase(ticket.id) == 1) error = hub_.scenario().storeReview.launch;
  if (error == ReviewErrorCode::NoError) ++launched_;
  hub_.journal().Write("store_review", "launch_review_flow",
                       {{"client", client}, {"result", ReviewErrorName(error)}});
  hub_.Deliver(hub_.scenario().latency, [error, onMain = std::move(onMain)] {
    if (onMain) onMain(error);
  });
}

StoreReviewClient::StoreReviewClient(ServiceHub& hub)
    : hub_(&hub), id_(hub.storeReview().NewClient()) {}

std::string StoreReviewClient::Describe() const {
  return "StoreReviewClient #" + std::to_string(id_);
}

void StoreReviewClient::RequestReviewFlow(
    std::function<void(ReviewErrorCode, ReviewFlowTicket)> onMain) {
  hub_->storeReview().RequestReviewFlow(id_, std::move(onMain));
}

void StoreReviewClient::LaunchReviewFlow(ReviewFlowTicket ticket,
                                         std::function<void(ReviewErrorCode)> onMain) {
  hub_->storeReview().LaunchReviewFlow(id_, ticket, std::move(onMain));
}

}  // namespace platform

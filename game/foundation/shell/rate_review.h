#pragma once
// The rate-us dialog as the shell reaches it when it offers a rating: the dialog's type lives
// above this library, on the object the shell shows (rateUsUI).
namespace game {

class IRateReview {
 public:
  // Starts the store's own review flow.
  virtual void RateAndReview() = 0;

 protected:
  ~IRateReview() = default;
};

}  // namespace game

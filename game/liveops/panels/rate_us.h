#pragma once
// The rate-us dialog and the door to the store's review. The player taps one of five stars: five
// stars send the rating event, remember that the player rated ("ShowedRate") and start the
// store's review; fewer open a feedback box whose text goes out with the rating event. The shell
// decides when to offer a rating, shows this dialog's object and starts the store's review
// through RateAndReview. Every wait and fade runs on real time, so the dialog works while the
// game is paused.
//
// Each time the dialog's object is shown it opens on its stars, whatever the last rating left on
// show, so a dialog offered again can be answered again.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/rate_review.h"
#include "platform/services/store_review.h"

namespace game {

class RateBox : public eng::Component, public IRateReview {
  SF_TYPE(RateBox)

  static constexpr int kStars = 5;
  static constexpr const char* kShowedRateKey = "ShowedRate";
  static constexpr const char* kPosition = "place_holder";
  static constexpr float kStarBoxHeight = 200;  // where the stars go when the feedback box opens
  static constexpr float kBoxFadeSeconds = 0.3f;
  static constexpr float kStarBoxSeconds = 0.6f;
  static constexpr float kThankFadeSeconds = 0.4f;
  static constexpr float kReviewEndSeconds = 2;  // game time

  eng::Ref<eng::GameObject> ratePhase;
  eng::Ref<eng::CanvasGroup> box1;  // the stars
  eng::Ref<eng::CanvasGroup> box2;  // the feedback box
  eng::Ref<eng::CanvasGroup> box3;  // the thank-you box
  eng::Ref<eng::RectTransform> starBox;
  eng::Ref<eng::Text> titleBox2;
  eng::Ref<eng::Text> messageBox2;
  eng::Ref<eng::InputField> inputField;
  std::vector<eng::Ref<eng::GameObject>> starEnables;  // the five lit stars, in order
  int starRate = 0;
  bool rated = false;

  template <class V>
  void Fields(V& v) {
    v("ratePhase", ratePhase);
    v("box1", box1);
    v("box2", box2);
    v("box3", box3);
    v("starBox", starBox);
    v("titleBox2", titleBox2);
    v("messageBox2", messageBox2);
    v("inputField", inputField);
    v("starEnables", starEnables);
  }

  // How long after a tap on that many stars the dialog answers, in real seconds.
  static float AnswerDelay(int star) { return 0.2f * static_cast<float>(star) + 0.2f; }

  void OnEnable() override;

  // A star button, 1 to 5. A tap while a rating is chosen is ignored until the dialog closes.
  void SetStar(int star);
  // The feedback box's send button: the rating goes out with the typed text.
  void Submit();
  void CloseRateBox();
  void ShowThank();
  void RateAndReview() override;
  void OpenBox2(int star);

  // The client of the last review request, or null.
  const platform::StoreReviewClient* reviewManager() const { return _reviewManager.get(); }

 private:
  eng::Routine AnswerRating(int star);
  eng::Routine StartTheReview();
  void ShowThankBox();
  // The dialog as it first opens: the stars, none lit, the other boxes hidden.
  void ShowStars();
  void KillMotion();

  std::shared_ptr<platform::StoreReviewClient> _reviewManager;
  eng::RoutineHandle answering_;
  std::optional<eng::Vec3> starBoxHome_;  // where the stars sat before the feedback box moved them
  eng::Tween fadeOut_;
  eng::Tween fadeIn_;
  eng::Tween starMove_;
};

}  // namespace game

/*
 * Takes one star tap through to a rating event and a thank-you box. SetStar locks the choice and
 * starts AnswerRating, which waits briefly and then branches: a lower rating goes to OpenBox2 and
 * waits for Submit, while five stars are sent at once and lead on to RateAndReview. Both branches
 * end in ShowThankBox. The tween handles, the pending answer and the saved star position are
 * shared, so ShowStars has to clear them before the dialog can be used again.
 */
#include "game/liveops/panels/rate_us.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/tracker_manager.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::RateBox, "Game.RateBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::RateBox, eng::Component, eng::op("SetStar", &game::RateBox::SetStar),
              eng::op("Submit", &game::RateBox::Submit),
              eng::op("CloseRateBox", &game::RateBox::CloseRateBox),
              eng::op("ShowThank", &game::RateBox::ShowThank),
              eng::op("RateAndReview", &game::RateBox::RateAndReview),
              eng::op("OpenBox2", &game::RateBox::OpenBox2))

namespace game {
namespace {

// An empty or dead reference is skipped, so a panel lacking one part still switches the others.
void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

void Show(const eng::Ref<eng::CanvasGroup>& group, bool on) {
  if (eng::CanvasGroup* g = group.Get()) g->gameObject().SetActive(on);
}

eng::Tween FadeTo(eng::CanvasGroup& group, float alpha, float seconds) {
  eng::CanvasGroup* g = &group;
  return eng::Tween::To<float>(
             group, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, seconds)
      .SetRealTime();
}

void SetText(const eng::Ref<eng::Text>& label, const char* text) {
  if (eng::Text* t = label.Get()) t->SetText(text);
}

// The answer of one step of the store's review flow, which comes back on a later frame.
struct ReviewStep {
  // The callbacks set this last, after the result fields, because the waiting routine reads those
  // as soon as it sees true.
  bool done = false;
  platform::ReviewErrorCode error = platform::ReviewErrorCode::NoError;
  platform::ReviewFlowTicket ticket;
};

}  // namespace

void RateBox::OnEnable() { ShowStars(); }

void RateBox::ShowStars() {
  // Motion stops before anything is reset; a fade still running would go on changing the alphas
  // set below.
  KillMotion();
  // An answer still waiting from the last tap would otherwise open the feedback box or send a
  // rating on the fresh dialog.
  if (answering_) StopRoutine(answering_);
  answering_ = {};
  rated = false;
  starRate = 0;
  for (const eng::Ref<eng::GameObject>& star : starEnables) {
    if (eng::GameObject* s = star.Get()) s->SetActive(false);
  }
  // The home position exists only if OpenBox2 moved the stars. It is cleared after use so that the
  // next move records it afresh.
  if (eng::RectTransform* stars = starBox.Get(); stars && starBoxHome_) {
    stars->transform().SetLocalPosition(*starBoxHome_);
  }
  starBoxHome_.reset();
  Show(ratePhase, true);
  Show(box1, true);
  // OpenBox2 fades this group to 0, so making the object active would not be enough to see it.
  if (eng::CanvasGroup* group = box1.Get()) group->SetAlpha(1);
  Show(box2, false);
  Show(box3, false);
  if (eng::InputField* field = inputField.Get()) field->SetText("");
}

void RateBox::KillMotion() {
  fadeOut_.Kill();
  fadeIn_.Kill();
  starMove_.Kill();
}

void RateBox::SetStar(int star) {
  if (rated || star < 1 || star > kStars) return;
  starRate = star;
  rated = true;
  // Three stars light indices 0, 1 and 2. The count is capped by the list's size, and an empty
  // entry is skipped without shifting the others.
  const int lit = std::min<int>(star, static_cast<int>(starEnables.size()));
  for (std::size_t i = 0; i < starEnables.size(); ++i) {
    eng::GameObject* s = starEnables[i].Get();
    if (!s) continue;
    s->transform().SetLocalScale(eng::Vec3::one);
    s->SetActive(static_cast<int>(i) < lit);
  }
  // The handle is kept so that ShowStars can cancel the answer during its delay.
  answering_ = StartRoutine(AnswerRating(star));
}

eng::Routine RateBox::AnswerRating(int star) {
  // Three stars wait 0.2 * 3 + 0.2 = 0.8 seconds, five wait 1.2.
  co_await eng::RealSeconds{AnswerDelay(star)};
  answering_ = {};
  if (star < kStars) {
    OpenBox2(star);
    co_return;
  }
  TrackerManager::SendRate(world(), kPosition, "", kStars);
  eng::Prefs::SetInt(world(), kShowedRateKey, 1);
  // The review runs in a routine of its own, so the thank-you box below does not wait for the
  // store.
  RateAndReview();
  Show(box1, false);
  Show(box2, false);
  ShowThankBox();
  Show(ratePhase, false);
}

// The star count only picks the wording here; the rating that Submit sends is starRate, as SetStar
// left it.
void RateBox::OpenBox2(int star) {
  if (star == 4) {
    SetText(titleBox2, "Awesome!!!");
    SetText(messageBox2, "Please let us know how we can improve your experience!!!");
  } else {
    SetText(titleBox2, "Feedback is appreciated!!!");
    SetText(messageBox2, "Please let us know what's wrong so we could improve the game's quality");
  }
  KillMotion();
  if (eng::CanvasGroup* first = box1.Get()) {
    // The fade ends on a later frame, when this component may be gone, so the callback looks it up
    // again. The two fades run one after the other, 0.3 + 0.3 seconds, which matches the 0.6
    // seconds the stars take to move.
    const eng::Ref<RateBox> self(this);
    fadeOut_ = FadeTo(*first, 0, kBoxFadeSeconds).OnComplete([self] {
      RateBox* box = self.Get();
      if (!box) return;
      Show(box->box1, false);
      if (eng::CanvasGroup* second = box->box2.Get()) {
        // Alpha goes to 0 before the object is shown, so the box does not flash at full strength.
        second->SetAlpha(0);
        second->gameObject().SetActive(true);
        box->fadeIn_ = FadeTo(*second, 1, kBoxFadeSeconds);
      }
    });
  }
  if (eng::RectTransform* stars = starBox.Get()) {
    eng::Transform& moved = stars->transform();
    // Only the first move records the position; a second call would save the moved place as home.
    if (!starBoxHome_) starBoxHome_ = moved.localPosition();
    starMove_ = eng::Tween::LocalMoveY(moved, kStarBoxHeight, kStarBoxSeconds).SetRealTime();
  }
}

void RateBox::Submit() {
  const eng::InputField* field = inputField.Get();
  TrackerManager::SendRate(world(), kPosition, field ? field->text() : std::string(), starRate);
  ShowThankBox();
  Show(ratePhase, false);
  Show(box1, false);
  Show(box2, false);
}

void RateBox::ShowThankBox() {
  eng::CanvasGroup* thanks = box3.Get();
  if (!thanks) return;
  // This handle also holds the feedback box's fade-in. Overwriting it without a kill would leave
  // that fade running out of KillMotion's reach.
  fadeIn_.Kill();
  thanks->SetAlpha(0);
  thanks->gameObject().SetActive(true);
  fadeIn_ = FadeTo(*thanks, 1, kThankFadeSeconds);
}

void RateBox::CloseRateBox() {
  // Taps count again from here, even when there is no shell to close the dialog.
  rated = false;
  SceneReferences* refs = SceneReferences::instance(world());
  if (SceneUIManager* shell = refs ? refs->sceneUIManager.Get() : nullptr) shell->CloseRateUs();
}

void RateBox::ShowThank() { eng::Log::Info("Thank"); }

void RateBox::RateAndReview() {
  eng::Log::Info("Thank");
  StartRoutine(StartTheReview());
}

eng::Routine RateBox::StartTheReview() {
  // Each review keeps its own client: a later one (five stars after the offer) takes the field.
  const auto client = std::make_shared<platform::StoreReviewClient>(quarlo::LocalServices(world()));
  _reviewManager = client;
  eng::Log::Info("In_App_Review - " + client->Describe());
  // The callback shares ownership of the step, so an answer that comes after the routine has ended
  // still writes to live memory.
  auto request = std::make_shared<ReviewStep>();
  client->RequestReviewFlow(
      [request](platform::ReviewErrorCode error, platform::ReviewFlowTicket ticket) {
        request->error = error;
        request->ticket = ticket;
        request->done = true;
      });
  while (!request->done) co_await eng::NextFrame{};
  // Without a successful request there is no usable ticket for the launch, so the flow ends here.
  if (request->error != platform::ReviewErrorCode::NoError) {
    eng::Log::Info("In_App_Review - " + std::string(platform::ReviewErrorName(request->error)));
    co_return;
  }
  auto launch = std::make_shared<ReviewStep>();
  client->LaunchReviewFlow(request->ticket, [launch](platform::ReviewErrorCode error) {
    launch->error = error;
    launch->done = true;
  });
  while (!launch->done) co_await eng::NextFrame{};
  if (launch->error != platform::ReviewErrorCode::NoError) {
    eng::Log::Info("In_App_Review - " + std::string(platform::ReviewErrorName(launch->error)));
    co_return;
  }
  co_await eng::Seconds{kReviewEndSeconds};
}

}  // namespace game

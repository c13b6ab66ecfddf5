/*
 * Builds the animated character that the animation tests share and reads its clips from JSON text.
 * Operations called on the receiver and callbacks made by Note write to one journal, so a test can
 * check their order against each other.
 */
#include "tests/engine/anim/anim_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/named_ops.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"

// An operation with a parameter, such as HitCheck or Mark, gets the event's argument from the clip
// data.
SF_OPERATIONS(eng::test::EventReceiver, eng::Component,
              eng::op("FootL", &eng::test::EventReceiver::FootL),
              eng::op("FootR", &eng::test::EventReceiver::FootR),
              eng::op("CanCombo", &eng::test::EventReceiver::CanCombo),
              eng::op("HitCheck", &eng::test::EventReceiver::HitCheck),
              eng::op("Mark", &eng::test::EventReceiver::Mark))

namespace eng::test {

AnimFixture::AnimFixture() {
  hero_ = &CreateObject("Hero");
  model_ = &CreateObject("Model", hero_);
  animator_ = &model_->AddComponent<Animator>();
  model_->AddComponent<EventReceiver>(&journal);
  player_ = &hero_->AddComponent<AnimationPlayer>();
  player_->SetAnimator(animator_);
  table_ = &LoadTable(kClips);
  player_->SetClips(table_);
  SetFrameDelta(kFrame);
}

ClipTable& AnimFixture::LoadTable(const std::string& clipsJson) {
  auto table = std::make_unique<ClipTable>();
  LoadContext ctx(world().data(), "clips/test.json", "asset \"Test\"");
  ReadFieldsFromJson(*table, nlohmann::json::object({{"clips", nlohmann::json::parse(clipsJson)}}),
                     ctx);
  // The table does not come through Assets here, so this step after reading is called by hand.
  table->OnLoaded(ctx);
  // Held by pointer, so the returned reference stays good when later tables make the vector grow.
  return *tables_.emplace_back(std::move(table));
}

std::function<void()> AnimFixture::Note(std::string line) {
  // The callback keeps its own copy of the line but points back to the fixture, so it must not run
  // after the fixture is gone.
  return [this, line = std::move(line)] { journal.push_back(line); };
}

ClipTransition Cut(const std::string& clip, float speed) {
  ClipTransition t(clip);
  t.fadeDuration = 0;
  t.speed = speed;
  return t;
}

}  // namespace eng::test

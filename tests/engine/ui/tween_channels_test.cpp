// Scene tweens reach the widgets: a fade of an image, a text and a canvas group, an image's fill
// and a tint, each run to its end value.
#include <gtest/gtest.h>

#include "engine/tween/tween_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class TweenChannelsTest : public UiFixture {
 protected:
  TweenPlayer& Tween(GameObject& target, TweenKind kind) {
    GameObject& holder = CreateObject("tween");
    holder.SetActive(false);  // set up before it wakes
    TweenPlayer& tween = holder.AddComponent<TweenPlayer>();
    tween.playOnEnable = false;
    tween.kind = kind;
    tween.target = &target;
    tween.endAmount = 0.25f;
    tween.endColor = Color{0, 1, 0, 0.5f};
    tween.timing.duration = 0.5f;
    holder.SetActive(true);
    return tween;
  }
};

TEST_F(TweenChannelsTest, FadesFillsAndTintsWidgets) {
  Image& image = ImageWidget("image", {100, 100}, {50, 50});
  GameObject& label = Widget("label", {300, 100}, {200, 50});
  Text& text = label.AddComponent<Text>();
  GameObject& group = Widget("group", {500, 100}, {50, 50});
  CanvasGroup& fader = group.AddComponent<CanvasGroup>();
  Image& tinted = ImageWidget("tinted", {700, 100}, {50, 50});

  Tween(image.gameObject(), TweenKind::Fade).Restart();
  Tween(label, TweenKind::Fade).Restart();
  Tween(group, TweenKind::Fade).Restart();
  Tween(image.gameObject(), TweenKind::Fill).Restart();
  Tween(tinted.gameObject(), TweenKind::Tint).Restart();
  EXPECT_EQ(log().Count(LogLevel::Error), 0u) << "every widget has the channel";
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(image.color().a, 0.25f);
  EXPECT_FLOAT_EQ(text.color().a, 0.25f);
  EXPECT_FLOAT_EQ(fader.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
  EXPECT_EQ(tinted.color(), (Color{0, 1, 0, 0.5f}));
}

}  // namespace
}  // namespace eng::test

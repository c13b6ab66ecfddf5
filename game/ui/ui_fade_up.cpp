/*
 * Runs both fades through one tween handle, so that a new fade kills the one still running before
 * it starts.
 */
#include "game/ui/ui_fade_up.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"

namespace game {

void UIFadeUp::OnEnable() { Fade(0, 1, false); }

void UIFadeUp::Close() { Fade(1, 0, true); }

void UIFadeUp::Fade(float from, float to, bool hideAtEnd) {
  fade_.Kill();
  eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>();
  // A group added by a fade that was cut short is found here and reused; added_ still names it, so
  // the new fade's end takes it off.
  if (!group) {
    group = &gameObject().AddComponent<eng::CanvasGroup>();
    added_ = group;
  }
  group->SetAlpha(from);
  fade_ = eng::Tween::To<float>(
              *group, [group] { return group->alpha(); },
              [group](float alpha) { group->SetAlpha(alpha); }, to, time)
              .SetRealTime(ignoreTimescale)
              .OnComplete([this, hideAtEnd] { EndFade(hideAtEnd); });
}

void UIFadeUp::EndFade(bool hideAtEnd) {
  // A group the element had of its own is not in added_ and stays, at the alpha the fade ended on.
  if (eng::CanvasGroup* group = added_.Get()) world().DestroyImmediate(*group);
  added_ = nullptr;
  if (hideAtEnd) gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::UIFadeUp, "Game.UIFadeUp", SF_BASES(eng::Component));
SF_OPERATIONS(game::UIFadeUp, eng::Component, eng::op("Close", &game::UIFadeUp::Close))

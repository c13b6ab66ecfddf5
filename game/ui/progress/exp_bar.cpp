/*
 * Takes the gains that UserData reports and plays them one at a time as tweens of the fill.
 * OnExpChange queues a gain while the bar is active, Update starts the front one when nothing is
 * running, and StartGain and FillExp animate it. When a fill completes it either goes on to the
 * next level or clears running, which lets Update start the next gain. currentExp and currentLevel
 * are what the bar shows, so they trail the save data while gains wait.
 */
#include "game/ui/progress/exp_bar.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/progress/level_fill.h"

namespace game {

// Save data assigned to the bar wins over the scene's.
UserData* ExpBar::User() const { return userData ? userData.Get() : SceneUserData(world()); }

bool ExpBar::AtTopLevel(int level) const { return game::AtTopLevel(User(), level); }

float ExpBar::Fraction(int exp, int level) const { return LevelFill(User(), exp, level); }

void ExpBar::Start() {
  if (UserData* user = User()) {
    expToken_ = user->expUpdate.Add(
        [this](int exp, int level, int amount) { OnExpChange(exp, level, amount); });
  }
  // The first figures come from the stored prefs: 0 EXP at level 1 when nothing is stored.
  ShowLevel(eng::Prefs::GetInt(world(), keys::kExp, 0),
            eng::Prefs::GetInt(world(), keys::kLevel, 1));
  running = false;
  if (!alwaysShow) SetAlpha(0);
}

void ExpBar::OnEnable() {
  if (!alwaysShow) return;
  // An always shown bar jumps to the present totals when it is enabled, without playing a fill.
  if (const UserData* user = User()) ShowLevel(user->exp(), user->level());
  SetAlpha(1);
}

// The handler captures this, so it has to leave the event before the bar is gone. The token is
// looked up in the same place User() would have found the data.
void ExpBar::OnDestroy() {
  if (UserData* user = userData ? userData.Get() : nullptr; user && expToken_) {
    user->expUpdate.Remove(expToken_);
  } else if (UserData* scene = SceneUserData(world()); scene && expToken_) {
    scene->expUpdate.Remove(expToken_);
  }
  expToken_ = 0;
}

void ExpBar::ShowLevel(int exp, int level) {
  currentExp = exp;
  currentLevel = level;
  if (eng::Image* fill = progress.Get()) fill->SetFillAmount(Fraction(exp, level));
  if (eng::Text* label = addExpText.Get()) label->SetAlpha(0);
}

void ExpBar::SetAlpha(float alpha) {
  if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) group->SetAlpha(alpha);
}

void ExpBar::RestartLevelUp() {
  if (eng::GameObject* effect = linkedLevelUp.Get()) {
    // Switching the effect off first makes it start afresh even if it is still active from the
    // level before.
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

void ExpBar::OnExpChange(int newExp, int newLevel, int amount) {
  if (gameObject().activeInHierarchy()) {
    expQueue.push_back({newExp, newLevel, amount});
    return;
  }
  // An inactive bar plays nothing, so it takes the new totals at once. Waiting gains can be
  // dropped because each one carries the resulting EXP and level, not just a difference.
  expQueue.clear();
  running = false;
  currentExp = newExp;
  if (newLevel > currentLevel) RestartLevelUp();
  currentLevel = newLevel;
}

void ExpBar::DeveloperKey() {
  // Only a developer run listens for the key. The gain goes through the save data and does not
  // touch the bar directly.
  if (!DeveloperRun::On(world()) || !world().input().GetKeyDown(eng::Key::K)) return;
  if (UserData* user = User()) {
    user->AddExp(world().random().Range(kDevGainMin, kDevGainMax + 1), true, true);
  }
}

void ExpBar::Update() {
  if (eng::Text* now = currentLevelText.Get()) now->SetText(std::to_string(currentLevel));
  if (eng::Text* next = nextLevelText.Get()) {
    next->SetText(AtTopLevel(currentLevel) ? std::string(kTopLevelLabel)
                                           : std::to_string(currentLevel + 1));
  }
  DeveloperKey();
  if (!running && !expQueue.empty()) {
    if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
      eng::Tween::To<float>(
          *group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1,
          kShowSeconds)
          .SetRealTime(alwaysShow);
    }
    // Copied out of the queue, since pop_front destroys the element that a reference would point
    // to.
    const Gain gain = expQueue.front();
    expQueue.pop_front();
    StartGain(gain);
  }
  // The idle time is set back for as long as a gain plays or waits, so the bar starts to fade 1.5
  // seconds after the last one ends.
  if (running || !expQueue.empty()) {
    hideTimer = kIdleSeconds;
    return;
  }
  hideTimer -= eng::Time::deltaTime(world());
  if (hideTimer < 0 && !alwaysShow) {
    if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
      // Alpha drops by the frame's time, so a full fade takes one second.
      group->SetAlpha(std::max(group->alpha() - eng::Time::deltaTime(world()), 0.0f));
    }
  }
}

void ExpBar::StartGain(const Gain& gain) {
  if (eng::Text* label = addExpText.Get()) {
    label->SetAlpha(0);
    label->SetText("+" + std::to_string(gain.amount) + " EXP!");
    eng::Tween::To<float>(
        *label, [label] { return label->alpha(); }, [label](float a) { label->SetAlpha(a); }, 1,
        kLabelFadeSeconds)
        .SetRealTime(alwaysShow);
  }
  // Set before FillExp, which may finish at once and clear it again; the other way round the flag
  // would stay set and block the queue.
  running = true;
  FillExp(gain.newExp, gain.newLevel);
}

void ExpBar::FillExp(int newExp, int newLevel) {
  const float from = Fraction(currentExp, currentLevel);
  // A gain never shows the bar going backwards, and a stale gain below the shown level (the
  // bar caught up while hidden) ends where it stands.
  const bool sameLevel = newLevel <= currentLevel;
  // A gain that passes a level first fills the bar to its end. From 80 of 100 EXP on level 1 to 30
  // EXP on level 2, the bar runs from 0.8 to 1 in 0.4 seconds, then restarts at 0 and runs to
  // level 2's share of 30.
  const float to = sameLevel ? Fraction(newExp, currentLevel) : 1.0f;
  std::function<void()> done;
  if (sameLevel) {
    done = [this, newExp] {
      running = false;
      currentExp = newExp;
    };
  } else {
    done = [this, newExp, newLevel] {
      currentExp = 0;
      // Each pass raises the shown level by one, so the chain ends when it reaches newLevel. Going
      // from level 3 to 5 plays two fills to the end and then one to the final share.
      currentLevel += 1;
      if (eng::Image* fill = progress.Get()) fill->SetFillAmount(0);
      RestartLevelUp();
      FillExp(newExp, newLevel);
    };
  }
  eng::Image* fill = progress.Get();
  // Without a fill image the steps still have to be settled, or running would stay set and no
  // later gain would start.
  if (!fill) {
    done();
    return;
  }
  const float seconds = std::max(to - from, 0.0f) * kFullFillSeconds;
  eng::Tween::To<float>(
      *fill, [fill] { return fill->fillAmount(); }, [fill](float f) { fill->SetFillAmount(f); }, to,
      seconds)
      .SetRealTime(alwaysShow)
      .OnComplete(std::move(done));
}

}  // namespace game

SF_REGISTER(game::ExpBar, "Game.ExpBar", SF_BASES(eng::Component));

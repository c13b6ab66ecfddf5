/*
 * Steps through one numbered list, the skills followed by the gadgets, and shows the current
 * entry's clip and title. Stepping and pausing both end in Show, which alone moves the index;
 * pausing also changes the world's time scale.
 */
#include "game/foundation/devtools/clip_gallery.h"

#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"

namespace game {

void ClipGallery::Start() { Show(index); }

void ClipGallery::Update() {
  const eng::InputState& input = world().input();
  // N, B and P are the buttons' keys; the arrows are read here.
  if (input.GetKeyDown(eng::Key::RightArrow)) Next();
  if (input.GetKeyDown(eng::Key::LeftArrow)) Previous();
}

void ClipGallery::OnDisable() {
  // The time scale belongs to the world, so a gallery switched off while paused would otherwise
  // leave the game stopped.
  if (paused_) TogglePause();
}

void ClipGallery::Next() { Show(index + 1); }

void ClipGallery::Previous() { Show(index - 1); }

void ClipGallery::TogglePause() {
  paused_ = !paused_;
  eng::Time::SetTimeScale(world(), paused_ ? 0.0f : 1.0f);
  Show(index);  // the title says so
}

void ClipGallery::Show(int at) {
  const int n = count();
  // An empty gallery must leave here, as the remainder below would divide by zero.
  if (n == 0) return;
  // Wraps at both ends: with 5 clips, stepping back from 0 gives -1 % 5 = -1, then 4.
  index = ((at % n) + n) % n;
  const auto i = static_cast<std::size_t>(index);
  std::string name, clip;
  if (i < skills.size()) {
    if (const Skill* s = skills[i]) name = s->skillName, clip = s->desClip;
  } else if (const Gadget* g = gadgets[i - skills.size()]) {
    name = g->gadgetName, clip = g->desClip;
  }
  if (eng::VideoPlayer* player = videoPlayer.Get()) {
    player->SetClip(clip);
    player->Play();
  }
  if (eng::Text* text = title.Get()) {
    text->SetText(std::to_string(index + 1) + "/" + std::to_string(n) + "  " + name +
                  (paused_ ? "  (game paused)" : ""));
  }
}

}  // namespace game

SF_REGISTER(game::ClipGallery, "Game.ClipGallery", SF_BASES(eng::Component));
SF_OPERATIONS(game::ClipGallery, eng::Component, eng::op("Next", &game::ClipGallery::Next),
              eng::op("Previous", &game::ClipGallery::Previous),
              eng::op("TogglePause", &game::ClipGallery::TogglePause))

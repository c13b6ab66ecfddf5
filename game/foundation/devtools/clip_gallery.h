#pragma once
// The clip gallery (the "clips" scene): every skill's and gadget's clip on one screen, so a person
// can look at them. Right and Left (or N and B, or the buttons) step through the clips; P pauses
// the game and resumes it, and the clip plays on meanwhile, as it does behind a paused menu.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace game {

class Gadget;
class Skill;

class ClipGallery : public eng::Component {
  SF_TYPE(ClipGallery)

  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::Ref<eng::Text> title;
  std::vector<Skill*> skills;
  std::vector<Gadget*> gadgets;
  int index = 0;  // into the skills, then the gadgets

  template <class V>
  void Fields(V& v) {
    v("videoPlayer", videoPlayer);
    v("title", title);
    v("skills", skills);
    v("gadgets", gadgets);
  }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  int count() const { return static_cast<int>(skills.size() + gadgets.size()); }
  void Next();
  void Previous();
  void TogglePause();
  void Show(int at);

 private:
  bool paused_ = false;
};

}  // namespace game

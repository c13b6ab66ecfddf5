#include "game/ui/menu/new_icon_checker.h"

namespace game {

// Links come from the scene and may loop back (a checker linked to itself, or two linked to each
// other): a checker already being asked answers no rather than asking round for ever.
NewIconChecker* NewIconChecker::FirstActiveLink() {
  if (asking_) return nullptr;
  asking_ = true;
  NewIconChecker* found = nullptr;
  for (const eng::Ref<NewIconChecker>& link : linkedIcons) {
    NewIconChecker* checker = link.Get();
    if (checker && checker->CheckActive()) {
      found = checker;
      break;
    }
  }
  asking_ = false;
  return found;
}

bool NewIconChecker::CheckActive() {
  if (!FirstActiveLink()) return false;
  if (eng::GameObject* object = linkedObject.Get()) object->SetActive(true);
  return true;
}

void NewIconChecker::Update() {
  eng::GameObject* badge = icon.Get();
  if (!badge) return;
  badge->SetActive(CheckActive() || FirstActiveLink() != nullptr);
}

}  // namespace game

SF_REGISTER(game::NewIconChecker, "Game.NewIconChecker", SF_BASES(eng::Component));

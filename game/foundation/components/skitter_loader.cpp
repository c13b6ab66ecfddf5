#include "game/foundation/components/skitter_loader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/save/save_keys.h"

namespace game {

void SkitterLoader::Start() {
  const int selected = eng::Prefs::GetInt(world(), keys::kSelectedHero, 0);
  // A stored choice may name a model this scene does not have (an older or edited save).
  if (selected < 0 || selected >= static_cast<int>(skinList.size())) {
    eng::Log::Error("SkitterLoader on \"" + gameObject().name() + "\": SelectedHero " +
                    std::to_string(selected) + " is not one of its " +
                    std::to_string(skinList.size()) + " models");
    return;
  }
  if (eng::GameObject* model = skinList[static_cast<std::size_t>(selected)].Get()) {
    model->SetActive(true);
  }
}

}  // namespace game

SF_REGISTER(game::SkitterLoader, "Game.SkitterLoader", SF_BASES(eng::Component));

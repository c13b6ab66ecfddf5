#pragma once
// A page of the hero menu. Opened from the menu it reports the opening; opened straight from
// gameplay it pauses the game itself and lifts that pause again when it is hidden. Its
// world-space view (a 3D preview beside the page) shows and hides with it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class HeroPropTab : public eng::Component {
  SF_TYPE(HeroPropTab)

  static constexpr const char* kOpenEventPrefix = "User_Open_Tab_";

  eng::Ref<eng::GameObject> worldSpaceUI;

  template <class V>
  void Fields(V& v) {
    v("worldSpaceUI", worldSpaceUI);
  }

  // From the menu: logs "User_Open_Tab_" + the tab object's name, then shows the tab.
  virtual void OpenTab();
  // Over gameplay: shows the tab and holds the game paused until it is hidden. Nothing is logged.
  virtual void OpenTabFromGameplay();
  // Runs whenever the tab is hidden.
  virtual void OnOnDisable();
  // For the menu's tab buttons: the others go as one opens.
  void HideTab() { gameObject().SetActive(false); }

  bool openFromGameplay() const { return openFromGameplay_; }

  void OnDisable() final;

 protected:
  void ShowTab();

 private:
  bool openFromGameplay_ = false;
};

}  // namespace game

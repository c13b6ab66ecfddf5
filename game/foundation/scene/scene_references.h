#pragma once
// The game scene's registry: how every system reaches the scene-wide objects. The scene wires the
// fields; nothing assigns them in code. Each field is typed, checked when the scene loads; objects
// whose classes live in libraries built on this one (spawner, missions, ...) are held by an
// interface they implement, and As<T>() gives the spawner as another of its classes.
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/effects/effects_manager.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/scene/gadget_research.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/minimap_controls.h"
#include "game/foundation/scene/mission_schedule.h"

namespace game {

class AchievementObserver;
class ComboBox;
class GameConfig;
class Route;
class SceneUIManager;
class UserData;

class SceneReferences : public eng::Component {
  SF_TYPE(SceneReferences)

  // The live registry, or null (none yet, or the one that was destroyed with its scene).
  static SceneReferences* instance(const eng::World& world) {
    return eng::CurrentInstance<SceneReferences>(world);
  }

  eng::InterfaceRef<IPlayerSource> playerSpawner;  // the PlayerSpawner
  eng::Ref<UserData> userData;
  eng::InterfaceRef<IGadgetResearch> gadgetResearchManager;  // the GadgetResearchManager
  eng::Ref<SceneUIManager> sceneUIManager;
  eng::InterfaceRef<IMissionSchedule> missionManager;  // the MissionManager
  eng::Ref<ComboSpawner> comboSpawner;
  eng::Ref<ComboBox> comboBox;
  eng::Ref<Route> racingRoute;  // the city's loop for the chase car
  eng::Ref<GameConfig> gameConfig;
  eng::Ref<EffectsManager> effectsManager;
  eng::Ref<AchievementObserver> achievementObserver;
  eng::InterfaceRef<IMinimapControls> minimapManager;  // the MinimapManager

  template <class V>
  void Fields(V& v) {
    v("playerSpawner", playerSpawner);
    v("userData", userData);
    v("gadgetResearchManager", gadgetResearchManager);
    v("sceneUIManager", sceneUIManager);
    v("missionManager", missionManager);
    v("comboSpawner", comboSpawner);
    v("comboBox", comboBox);
    v("racingRoute", racingRoute);
    v("gameConfig", gameConfig);
    v("effectsManager", effectsManager);
    v("achievementObserver", achievementObserver);
    v("minimapManager", minimapManager);
  }

  // The field's target as T: its own interface at no cost, another class of it by a cast.
  template <class T, class I>
  static T* As(const eng::InterfaceRef<I>& field) {
    if constexpr (std::is_convertible_v<I*, T*>) {
      return field.Get();
    } else {
      return dynamic_cast<T*>(field.component());
    }
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
};

// Shortcuts through the world's live registry; null when it or the field is unset.
UserData* SceneUserData(const eng::World& world);
GameConfig* SceneGameConfig(const eng::World& world);
SceneUIManager* SceneUI(const eng::World& world);
AchievementObserver* SceneAchievements(const eng::World& world);
IGadgetResearch* SceneGadgetResearch(const eng::World& world);

}  // namespace game

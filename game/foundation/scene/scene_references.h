#pragma once
// The game scene's registry: how every system reaches the scene-wide objects. The scene wires the
// fields; nothing assigns them in code. Objects whose types live in libraries built on this one
// (spawner, missions, effects, ...) are held as components; As<T>() gives the typed one.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class AchievementObserver;
class GameConfig;
class SceneUIManager;
class UserData;

class SceneReferences : public eng::Component {
  SF_TYPE(SceneReferences)

  // The live registry, or null (none yet, or the one that was destroyed with its scene).
  static SceneReferences* instance() { return Slot().Get(); }

  eng::Ref<eng::Component> playerSpawner;
  eng::Ref<UserData> userData;
  eng::Ref<eng::Component> gadgetResearchManager;
  eng::Ref<SceneUIManager> sceneUIManager;
  eng::Ref<eng::Component> missionManager;
  eng::Ref<eng::Component> comboSpawner;
  eng::Ref<eng::Component> comboBox;
  eng::Ref<eng::Component> racingRoute;
  eng::Ref<GameConfig> gameConfig;
  eng::Ref<eng::Component> effectsManager;
  eng::Ref<AchievementObserver> achievementObserver;
  eng::Ref<eng::Component> minimapManager;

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

  template <class T>
  static T* As(const eng::Ref<eng::Component>& field) {
    return dynamic_cast<T*>(field.Get());
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static eng::Ref<SceneReferences>& Slot();
};

// Shortcuts through the live registry; null when it or the field is unset.
UserData* SceneUserData();
GameConfig* SceneGameConfig();
SceneUIManager* SceneUI();
AchievementObserver* SceneAchievements();

}  // namespace game

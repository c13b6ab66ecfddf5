#pragma once
// A developer's test fight: the key L makes a copy of a group template at the hero, and the
// console's buttons make one it keeps (SpawnTest) and take that one away (KillTest). It clears
// the buildings' zip edges when it starts, so a test fight stays on the ground. It works only in
// a developer run: anywhere else it removes itself before touching the scene.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"

namespace eng {
class GameObject;
}

namespace game {

class EnemySpawner : public eng::Component {
  SF_TYPE(EnemySpawner)

  eng::TemplateRef testGroup;
  eng::Ref<eng::GameObject> spawnedGroup;  // the last copy SpawnTest made

  template <class V>
  void Fields(V& v) {
    v("testGroup", testGroup);
  }

  void Start() override;
  void Update() override;

  void SpawnTest();
  void KillTest();

 private:
  eng::GameObject* SpawnCopy();
  void ClearZipEdges();
};

}  // namespace game

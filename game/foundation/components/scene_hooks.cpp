#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/foundation/components/move_input.h"
#include "game/foundation/components/screen_dip.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

namespace {

// The world's posted joystick: the component (so that its going away clears the post) and its
// IMoveInput side, found once when it posts.
struct PostedMoveInput {
  explicit PostedMoveInput(eng::World&) {}
  eng::Ref<eng::Component> owner;
  IMoveInput* input = nullptr;
};

}  // namespace

IMoveInput* IMoveInput::Current() {
  const eng::World* world = eng::World::CurrentOrNull();
  const PostedMoveInput* post = world ? world->FindService<PostedMoveInput>() : nullptr;
  return post && post->owner.Get() ? post->input : nullptr;
}

void IMoveInput::Post(eng::Component* input) {
  eng::World* world = input ? &input->world() : eng::World::CurrentOrNull();
  if (!world) return;
  PostedMoveInput& post = world->Service<PostedMoveInput>();
  post.owner = input;
  post.input = dynamic_cast<IMoveInput*>(input);
  if (!post.input) post.owner.Reset();
}

IScreenDip* SceneScreenDip() {
  SceneUIManager* ui = SceneUI();
  return ui ? ui->GetComponent<IScreenDip>() : nullptr;
}

}  // namespace game

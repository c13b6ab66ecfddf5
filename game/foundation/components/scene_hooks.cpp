#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/world.h"
#include "game/foundation/components/move_input.h"
#include "game/foundation/components/screen_dip.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

namespace {

// The world's posted joystick, by its IMoveInput side (found once when it posts); its going away
// clears the post.
struct PostedMoveInput {
  explicit PostedMoveInput(eng::World&) {}
  eng::InterfaceRef<IMoveInput> input;
};

}  // namespace

IMoveInput* IMoveInput::Current(const eng::World& world) {
  const PostedMoveInput* post = world.FindService<PostedMoveInput>();
  return post ? post->input.Get() : nullptr;
}

void IMoveInput::Post(eng::World& world, eng::Component* input) {
  world.Service<PostedMoveInput>().input = eng::InterfaceRef<IMoveInput>::Of(input);
}

IScreenDip* SceneScreenDip(const eng::World& world) {
  SceneUIManager* ui = SceneUI(world);
  return ui ? ui->GetComponent<IScreenDip>() : nullptr;
}

}  // namespace game

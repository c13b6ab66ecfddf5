/*
 * Lists a character's figure in the world's RenderScene while it is enabled, and supplies what
 * drawing it needs: the bone nodes and the clip now playing. RefreshBones fills a table of
 * references by node name on enabling, and bone reads from it, so a changed model needs
 * RefreshBones again. CurrentClip asks the animation player afresh at each call.
 */
#include "engine/render_scene/figure_renderer.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/enum_registry.h"
#include "engine/render_scene/render_scene.h"

SF_REGISTER_ENUM(eng::FigurePattern, "Eng.FigurePattern", Plain, Suit, Stripes, Armour);
SF_REGISTER(eng::FigureRenderer, "Eng.FigureRenderer", SF_BASES(eng::Component));

namespace eng {

namespace {

// Searches depth first, a parent before its children; node itself is not tested, and the first
// match wins.
Transform* FindBelow(const Transform& node, std::string_view name) {
  for (Transform* child : node.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* deeper = FindBelow(*child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

FigureRenderer::~FigureRenderer() {
  // An index still set means the figure is still listed, and the list would keep a dangling
  // pointer.
  if (listIndex_ >= 0) {
    if (RenderScene* scene = world().FindService<RenderScene>()) scene->Remove(*this);
  }
}

AnimationPlayer* FigureRenderer::player() const {
  if (AnimationPlayer* set = player_.Get()) return set;
  return GetComponentInParent<AnimationPlayer>();
}

Transform* FigureRenderer::bone(HumanBone bone) const {
  const auto i = static_cast<std::size_t>(bone);
  return i < static_cast<std::size_t>(kHumanBoneCount) ? bones_[i].Get() : nullptr;
}

void FigureRenderer::RefreshBones() {
  // The rig is built when the animator wakes, which may come after this figure is enabled.
  if (Animator* animator = GetComponent<Animator>()) animator->EnsureRig();
  // A bone not found stores null, which clears a node from an earlier model.
  for (int i = 0; i < kHumanBoneCount; ++i) {
    bones_[i] = FindBelow(transform(), BoneNodeName(static_cast<HumanBone>(i)));
  }
}

FigureRenderer::Clip FigureRenderer::CurrentClip() const {
  AnimationPlayer* p = player();
  if (!p || p->layerCount() == 0) return {};
  const AnimState state = p->Layer(0).CurrentState();
  if (!state) return {};
  return {state.clipName(), state.phase()};
}

void FigureRenderer::OnEnable() {
  RefreshBones();
  world().Service<RenderScene>().Add(*this);
}

void FigureRenderer::OnDisable() {
  if (RenderScene* scene = world().FindService<RenderScene>()) scene->Remove(*this);
}

}  // namespace eng

/*
 * Backs the handles that Play returns. Each call looks its state up again through the player by
 * layer, slot and serial, and falls back to zero, empty or no action when the lookup finds
 * nothing, so no state pointer is kept between calls. Setters check their input, write to the
 * state, then call Touched where the change may give an idle player work. The mixer handles follow
 * the same path with a check of the state's kind on top.
 */
#include "engine/anim/anim_state.h"

#include <cmath>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/playing_state.h"
#include "engine/core/log.h"

namespace eng {

using detail::PlayingState;
using detail::StateKind;

AnimState::AnimState(AnimationPlayer& player, int layer, int slot, std::uint32_t serial)
    : player_(player), layer_(layer), slot_(slot), serial_(serial) {}

// A slot can be taken over by a later play, so the serial goes along to tell the two apart. A
// default handle fails at the null player.
PlayingState* AnimState::Resolve() const {
  const AnimationPlayer* p = player_.Get();
  return p ? p->ResolveState(layer_, slot_, serial_) : nullptr;
}

void AnimState::Touched() const {
  if (AnimationPlayer* p = player_.Get()) p->Wake();
}

std::string_view AnimState::clipName() const {
  const PlayingState* s = Resolve();
  // A resolved state implies a live player, which is why player_ is used unchecked here and in the
  // methods below.
  const ClipTable* table = s ? player_->clips() : nullptr;
  if (!table || s->clip < 0 || s->clip >= table->clipCount()) return {};
  return table->clip(s->clip).name;
}

int AnimState::layerIndex() const { return Resolve() ? layer_ : -1; }

float AnimState::speed() const {
  const PlayingState* s = Resolve();
  return s ? s->speed : 0.0f;
}

void AnimState::SetSpeed(float speed) {
  PlayingState* s = Resolve();
  if (!s) return;
  // The check comes before the write, so a refused value leaves the old speed running. Zero and
  // negative speeds pass.
  if (!std::isfinite(speed)) {
    Log::Error("animation state \"" + std::string(clipName()) + "\": speed must be finite");
    return;
  }
  s->speed = speed;
  // Wake asks the layers whether they need advancing, so the new value has to be stored first.
  Touched();
}

float AnimState::normalizedTime() const {
  const PlayingState* s = Resolve();
  return s ? s->normalizedTime() : 0.0f;
}

void AnimState::SetNormalizedTime(float normalizedTime) {
  PlayingState* s = Resolve();
  if (!s) return;
  if (!std::isfinite(normalizedTime)) {
    Log::Error("animation state \"" + std::string(clipName()) +
               "\": normalized time must be finite");
    return;
  }
  s->SetNormalizedTime(normalizedTime);
  Touched();
}

float AnimState::phase() const {
  const PlayingState* s = Resolve();
  return s ? s->phase : 0.0f;
}

float AnimState::length() const {
  const PlayingState* s = Resolve();
  return s ? s->length : 0.0f;
}

bool AnimState::isLooping() const {
  const PlayingState* s = Resolve();
  return s && s->loop;
}

float AnimState::weight() const {
  const PlayingState* s = Resolve();
  return s ? s->weight : 0.0f;
}

float AnimState::effectiveWeight() const {
  const PlayingState* s = Resolve();
  // A state at 0.5 on a layer at 0.4 gives 0.2. The layer exists already, as the state was found
  // on it, so Layer makes none here.
  return s ? s->weight * player_->Layer(layer_).weight() : 0.0f;
}

void AnimState::SetEndCallback(std::function<void()> callback) {
  PlayingState* s = Resolve();
  if (!s) return;
  s->onEnd = std::move(callback);
  Touched();
}

void AnimState::ClearEndCallback() {
  if (PlayingState* s = Resolve()) s->onEnd = nullptr;
}

void AnimState::SetEventHandler(std::string_view eventName, AnimEventHandler handler) {
  if (PlayingState* s = Resolve()) s->SetBinding(eventName, std::move(handler));
}

void AnimState::ClearEventHandler(std::string_view eventName) {
  SetEventHandler(eventName, nullptr);
}

void AnimState::ClearEvents() {
  if (PlayingState* s = Resolve()) s->DropCallbacks();
}

void AnimState::Stop() {
  // Release takes a bare slot with no serial; without the lookup, an old handle could remove a
  // later play in the same slot.
  if (Resolve()) player_->Layer(layer_).Release(slot_);
}

// --- mixers ---

namespace {

// A state of another kind turns into null, so a mixer handle then reads as empty, just as an
// expired one does.
PlayingState* MixerOf(PlayingState* s, StateKind kind) {
  return s && s->kind == kind ? s : nullptr;
}

float WeightOf(const PlayingState* s, int child) {
  if (!s || child < 0 || child >= static_cast<int>(s->childWeights.size())) return 0.0f;
  return s->childWeights[child];
}

int ChildCountOf(const PlayingState* s) { return s ? static_cast<int>(s->childClips.size()) : 0; }

}  // namespace

float LinearMixerState::parameter() const {
  const PlayingState* s = MixerOf(Resolve(), StateKind::LinearMixer);
  return s ? s->parameter.x : 0.0f;
}

void LinearMixerState::SetParameter(float parameter) {
  PlayingState* s = MixerOf(Resolve(), StateKind::LinearMixer);
  if (!s) return;
  if (!std::isfinite(parameter)) {
    Log::Error("linear mixer on layer " + std::to_string(layer_) + ": parameter must be finite");
    return;
  }
  s->parameter.x = parameter;
  // Reweighting now lets ChildWeight show the new parameter before the next frame.
  if (const ClipTable* table = player_->clips()) s->RefreshMixer(*table);
  Touched();
}

int LinearMixerState::childCount() const {
  return ChildCountOf(MixerOf(Resolve(), StateKind::LinearMixer));
}

float LinearMixerState::ChildWeight(int child) const {
  return WeightOf(MixerOf(Resolve(), StateKind::LinearMixer), child);
}

Vec2 MixerState2D::parameter() const {
  const PlayingState* s = MixerOf(Resolve(), StateKind::Mixer2D);
  return s ? s->parameter : Vec2{};
}

void MixerState2D::SetParameter(const Vec2& parameter) {
  PlayingState* s = MixerOf(Resolve(), StateKind::Mixer2D);
  if (!s) return;
  // Both components are checked before either is stored, so (1, NaN) leaves the old pair whole.
  if (!std::isfinite(parameter.x) || !std::isfinite(parameter.y)) {
    Log::Error("2D mixer on layer " + std::to_string(layer_) + ": parameter must be finite");
    return;
  }
  s->parameter = parameter;
  if (const ClipTable* table = player_->clips()) s->RefreshMixer(*table);
  Touched();
}

int MixerState2D::childCount() const {
  return ChildCountOf(MixerOf(Resolve(), StateKind::Mixer2D));
}

float MixerState2D::ChildWeight(int child) const {
  return WeightOf(MixerOf(Resolve(), StateKind::Mixer2D), child);
}

}  // namespace eng

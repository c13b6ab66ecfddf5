#pragma once
// A behaviour attached to a game object. A component overrides only the hooks it uses; the world
// calls each hook only on components whose type overrides it (see HookMaskOf).
//
// Lifecycle: Awake once, when the object is first active in a loaded scene (even if the component
// is disabled); OnEnable and OnDisable as the component goes live or stops (enabled and its
// object active); Start once, before the first Update, Late or Fixed hook; OnDestroy once, after
// OnDisable, when the component or its object is destroyed. Components are made by
// GameObject::AddComponent, never directly by game code.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/hook_mask.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class Collider;
struct Collision;
class GameObject;
class Transform;
class World;

namespace detail {
inline constexpr std::uint32_t kNoEntry = 0xffffffffu;  // end of a per-owner list
}  // namespace detail

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  // Runs OnEnable or OnDisable when the object is active. Does not stop timed routines.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // --- hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  HookMask hooks() const { return hooks_; }

  // --- timed routines (stopped when the object is deactivated or destroyed) ---
  // On an inactive object the routine is refused with a warning and an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // --- delayed calls of named operations, in game time (they survive deactivation) ---
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float rateSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // --- shortcuts to the owner (defined in game_object.h) ---
  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  friend class InvokeScheduler;

  // One index per active list; -1 when not in that list.
  enum List : std::uint8_t { kUpdate, kFixedUpdate, kLateUpdate, kPause, kQuit, kListCount };
  void ScheduleInvoke(std::string_view operation, float delaySeconds, float rateSeconds);

  GameObject* gameObject_ = nullptr;
  HookMask hooks_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  std::int32_t listIndex_[kListCount] = {-1, -1, -1, -1, -1};
  std::uint32_t firstRoutine_ = detail::kNoEntry;
  std::uint32_t firstInvoke_ = detail::kNoEntry;
};

namespace detail {
template <class Mine, class Base>
inline constexpr bool kOverrides = !std::is_same_v<Mine, Base>;
}  // namespace detail

// The hooks T overrides, found at compile time from the types of its member pointers: an inherited
// hook has Component's member-pointer type, an override has its declaring class's.
template <class T>
constexpr HookMask HookMaskOf() {
  static_assert(std::is_base_of_v<Component, T>);
  using C = Component;
  using detail::kOverrides;
  HookMask m;
  if (kOverrides<decltype(&T::Awake), decltype(&C::Awake)>) m = m.With(Hook::Awake);
  if (kOverrides<decltype(&T::OnEnable), decltype(&C::OnEnable)>) m = m.With(Hook::OnEnable);
  if (kOverrides<decltype(&T::Start), decltype(&C::Start)>) m = m.With(Hook::Start);
  if (kOverrides<decltype(&T::Update), decltype(&C::Update)>) m = m.With(Hook::Update);
  if (kOverrides<decltype(&T::FixedUpdate), decltype(&C::FixedUpdate)>) {
    m = m.With(Hook::FixedUpdate);
  }
  if (kOverrides<decltype(&T::LateUpdate), decltype(&C::LateUpdate)>) m = m.With(Hook::LateUpdate);
  if (kOverrides<decltype(&T::OnDisable), decltype(&C::OnDisable)>) m = m.With(Hook::OnDisable);
  if (kOverrides<decltype(&T::OnDestroy), decltype(&C::OnDestroy)>) m = m.With(Hook::OnDestroy);
  if (kOverrides<decltype(&T::OnTriggerEnter), decltype(&C::OnTriggerEnter)>) {
    m = m.With(Hook::OnTriggerEnter);
  }
  if (kOverrides<decltype(&T::OnTriggerStay), decltype(&C::OnTriggerStay)>) {
    m = m.With(Hook::OnTriggerStay);
  }
  if (kOverrides<decltype(&T::OnTriggerExit), decltype(&C::OnTriggerExit)>) {
    m = m.With(Hook::OnTriggerExit);
  }
  if (kOverrides<decltype(&T::OnCollisionEnter), decltype(&C::OnCollisionEnter)>) {
    m = m.With(Hook::OnCollisionEnter);
  }
  if (kOverrides<decltype(&T::OnCollisionStay), decltype(&C::OnCollisionStay)>) {
    m = m.With(Hook::OnCollisionStay);
  }
  if (kOverrides<decltype(&T::OnCollisionExit), decltype(&C::OnCollisionExit)>) {
    m = m.With(Hook::OnCollisionExit);
  }
  if (kOverrides<decltype(&T::OnApplicationPause), decltype(&C::OnApplicationPause)>) {
    m = m.With(Hook::OnApplicationPause);
  }
  if (kOverrides<decltype(&T::OnApplicationQuit), decltype(&C::OnApplicationQuit)>) {
    m = m.With(Hook::OnApplicationQuit);
  }
  if (kOverrides<decltype(&T::OnBecameVisible), decltype(&C::OnBecameVisible)>) {
    m = m.With(Hook::OnBecameVisible);
  }
  if (kOverrides<decltype(&T::OnBecameInvisible), decltype(&C::OnBecameInvisible)>) {
    m = m.With(Hook::OnBecameInvisible);
  }
  return m;
}

}  // namespace eng

// The owner's template shortcuts above are defined with GameObject.
#include "engine/core/game_object.h"

#pragma once
// One persisted value of any JSON-serialisable kind under one key of a world's preference store,
// kept as JSON text ("true", "42", "\"text\""), with a default for the absent key, a read cache
// and change handlers. It acts on the world it was made for, which must outlive it.
//
//   QuarloPrefs<bool> forceSandbox(world, "quarlo_adjust_force_sandbox_mode", false);
//   if (forceSandbox.HasKey() && forceSandbox.Value()) ...
//
// A stored text that does not decode as T reads as the default, with one plain-log line; the
// text stays in the store until the next write. Writes go to the store at once and reach disk at
// its next save. Main thread only.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "sdk/core/handler_list.h"
#include "sdk/core/prefs/json_value.h"
#include "sdk/core/type_names.h"

namespace quarlo {

template <class T>
class QuarloPrefs {
 public:
  QuarloPrefs(eng::World& world, std::string key, T defaultValue)
      : world_(&world),
        key_(std::move(key)),
        defaultValue_(defaultValue),
        cacheValue_(std::move(defaultValue)) {}

  // A copy of the default while the key is absent (the cache is left alone), else the stored
  // value, decoded once per object.
  T Value() {
    if (!eng::Prefs::HasKey(*world_, key_)) return defaultValue_;
    if (initCache_) return cacheValue_;
    initCache_ = true;
    cacheValue_ = Decode(eng::Prefs::GetString(*world_, key_));
    return cacheValue_;
  }

  // Stores the value's text and caches it, then runs the change handlers, every time (a write
  // of the value already held notifies again). A cache not yet filled stays unfilled, so the
  // next read decodes the text just written.
  void SetValue(const T& value) {
    eng::Prefs::SetString(*world_, key_, json_value::ToText(value));
    cacheValue_ = value;
    if (!onValueChange_.empty()) onValueChange_.Raise(value);
  }

  bool HasKey() const { return eng::Prefs::HasKey(*world_, key_); }
  // Removes the key only: reads give the default while it is absent.
  void Delete() { eng::Prefs::DeleteKey(*world_, key_); }

  HandlerToken RegisterOnValueChange(std::function<void(const T&)> action) {
    return onValueChange_.Add(std::move(action));
  }
  bool UnregisterOnValueChange(HandlerToken token) { return onValueChange_.Remove(token); }

  const std::string& key() const { return key_; }

 private:
  T Decode(const std::string& text) const {
    try {
      return json_value::FromText<T>(text);
    } catch (const std::exception&) {
      eng::Log::Info("Failed to deserialize " + std::string(eng::Prefs::kFullName) + " key '" +
                     key_ + "' to type '" + FullTypeName<T>() + "'. Using default value.");
      return defaultValue_;
    }
  }

  eng::World* world_;
  std::string key_;
  // Kept as a value, not as JSON text: every read hands out a copy, and a default the JSON
  // writer cannot spell (a NaN) still reads back as itself.
  T defaultValue_;
  bool initCache_ = false;
  T cacheValue_;
  HandlerList<const T&> onValueChange_;
};

}  // namespace quarlo

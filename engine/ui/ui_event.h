#pragma once
// A widget's notification (a button's click, a toggle's change): first the calls bound in data,
// in their order, then the listeners added in code, in the order they were added. A raise runs
// the listeners present when it began: one added meanwhile waits for the next raise, one removed
// meanwhile is skipped. A listener may destroy the widget that raises; the raise then stops.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/field_codec.h"
#include "engine/data/struct_codec.h"
#include "engine/ui/ui_call.h"

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;
  ~UiEvent() { *alive_ = false; }

  // An empty handler is ignored and gets token 0.
  EventToken Add(Handler handler) {
    if (!handler) return 0;
    const EventToken token = nextToken_++;
    listeners_.push_back(std::make_unique<Listener>(Listener{token, false, std::move(handler)}));
    return token;
  }
  // False when the token is unknown or already removed.
  bool Remove(EventToken token) {
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      Listener& l = *listeners_[i];
      if (l.token != token || l.removed) continue;
      l.removed = true;
      if (raising_ == 0) listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l->removed = true;
    if (raising_ == 0) listeners_.clear();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& l : listeners_) n += l->removed ? 0 : 1;
    return n;
  }

  const std::vector<UiCall>& calls() const { return calls_; }
  void SetCalls(std::vector<UiCall> calls) {
    if (raising_ > 0) {
      pendingCalls_ = std::make_unique<std::vector<UiCall>>(std::move(calls));
    } else {
      calls_ = std::move(calls);
    }
  }

  void Raise(Args... args) {
    const std::shared_ptr<bool> alive = alive_;
    const OpArg value = detail::ToOpArg(args...);
    ++raising_;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      calls_[i].Invoke(value);
      if (!*alive) return;
    }
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Listener& l = *listeners_[i];  // stable: entries are only erased once no raise runs
      if (l.removed) continue;
      l.handler(args...);
      if (!*alive) return;
    }
    if (--raising_ == 0) Settle();
  }

 private:
  friend struct FieldCodec<UiEvent<Args...>>;

  struct Listener {
    EventToken token;
    bool removed;
    Handler handler;
  };

  void Settle() {
    std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return l->removed; });
    if (pendingCalls_) {
      calls_ = std::move(*pendingCalls_);
      pendingCalls_.reset();
    }
  }

  std::vector<UiCall> calls_;
  std::unique_ptr<std::vector<UiCall>> pendingCalls_;
  std::vector<std::unique_ptr<Listener>> listeners_;
  EventToken nextToken_ = 1;
  int raising_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// In data a widget's event is its list of bound calls; code listeners are never serialized, and
// a cloned widget starts with the original's bound calls only.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  // In place: references inside the calls are bound after the rest of the file is built, to
  // the very addresses read here.
  static void Read(const nlohmann::json& j, UiEvent<Args...>& v, LoadContext& ctx) {
    FieldCodec<std::vector<UiCall>>::Read(j, v.calls_, ctx);
  }
  static void Write(const UiEvent<Args...>& v, std::string& out) {
    FieldCodec<std::vector<UiCall>>::Write(v.calls(), out);
  }
  static void Copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, CloneMap& map) {
    FieldCodec<std::vector<UiCall>>::Copy(dst.calls_, src.calls_, map);
  }
};

}  // namespace eng

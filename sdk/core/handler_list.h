#pragma once
// An ordered list of callables run one after the other, for the event bindings and the
// preference change handlers. A run calls the handlers present when it began; handlers added
// meanwhile wait for the next run and handlers removed meanwhile are skipped, so a handler may
// change the list it is called from. An exception leaves the run at the failing handler (the
// ones after it do not run) and passes to the caller; the list stays usable.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quarlo {

// Unique across all lists of the run, so one token can never take out another list's handler.
using HandlerToken = std::uint64_t;

namespace detail {
inline HandlerToken NextHandlerToken() {
  static std::atomic<HandlerToken> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;

  HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;

  // Appends; the token removes this one entry again. An empty handler is ignored (token 0).
  HandlerToken Add(Handler handler) {
    if (!handler) return 0;
    const HandlerToken token = detail::NextHandlerToken();
    entries_.push_back(std::make_unique<Entry>(Entry{token, false, std::move(handler)}));
    return token;
  }

  // False when the token is unknown or already removed.
  bool Remove(HandlerToken token) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
      Entry& e = *entries_[i];
      if (e.token != token || e.removed) continue;
      if (running_ > 0) {
        e.removed = true;
        pendingRemovals_ = true;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }

  void Clear() {
    if (running_ == 0) {
      entries_.clear();
      return;
    }
    for (auto& e : entries_) e->removed = true;
    pendingRemovals_ = true;
  }

  // Replaces every handler with this one (an empty one leaves the list empty).
  HandlerToken Set(Handler handler) {
    Clear();
    return Add(std::move(handler));
  }

  void Invoke(Args... args) {
    const std::size_t count = entries_.size();
    RunScope scope(*this);
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *entries_[i];  // stable: entries are erased only when no run is going on
      if (!e.removed) e.handler(args...);
    }
  }

  int size() const {
    int n = 0;
    for (const auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    HandlerToken token;
    bool removed;
    Handler handler;
  };

  struct RunScope {
    explicit RunScope(HandlerList& list) : list(list) { ++list.running_; }
    ~RunScope() {
      if (--list.running_ == 0 && list.pendingRemovals_) list.Compact();
    }
    HandlerList& list;
  };

  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    pendingRemovals_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int running_ = 0;
  bool pendingRemovals_ = false;
};

}  // namespace quarlo

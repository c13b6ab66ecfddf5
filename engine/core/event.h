#pragma once
// A notification with any number of listeners ("plain delegate fields"). A raise calls the
// listeners present when it began: listeners added meanwhile wait for the next raise, listeners
// removed meanwhile are skipped. Raising with no listener does nothing. Handlers are kept in
// stable storage, so a handler may add or remove listeners (itself included) while it runs. A
// handler that throws ends that raise there (the ones after it do not run) and the exception goes
// to the raiser; the event stays usable.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Unique across every event of the run, so a token can never take out another event's listener.
using EventToken = std::uint64_t;

namespace detail {
inline EventToken NextEventToken() {
  static std::atomic<EventToken> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // An empty handler is ignored and gets token 0.
  EventToken Add(Handler handler) {
    if (!handler) return 0;
    const EventToken token = detail::NextEventToken();
    entries_.push_back(std::make_unique<Entry>(Entry{token, false, std::move(handler)}));
    return token;
  }
  EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

  // False when the token is unknown or already removed.
  bool Remove(EventToken token) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = *entries_[i];
      if (e.token != token || e.removed) continue;
      if (raising_ > 0) {
        e.removed = true;
        pendingRemovals_ = true;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }
  bool operator-=(EventToken token) { return Remove(token); }

  void Clear() {
    if (raising_ == 0) {
      entries_.clear();
      return;
    }
    for (auto& e : entries_) e->removed = true;
    pendingRemovals_ = true;
  }

  // Replaces every listener with this one (an empty one leaves the event without listeners).
  EventToken Set(Handler handler) {
    Clear();
    return Add(std::move(handler));
  }

  void Raise(Args... args) {
    const std::size_t count = entries_.size();
    RaiseScope scope(*this);
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *entries_[i];  // stable: entries are only erased once no raise is running
      if (!e.removed) e.handler(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

  int listenerCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
  }
  bool empty() const { return listenerCount() == 0; }

 private:
  struct Entry {
    EventToken token;
    bool removed;
    Handler handler;
  };

  struct RaiseScope {
    explicit RaiseScope(Event& event) : event(event) { ++event.raising_; }
    ~RaiseScope() {
      if (--event.raising_ == 0 && event.pendingRemovals_) event.Compact();
    }
    Event& event;
  };

  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    pendingRemovals_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int raising_ = 0;
  bool pendingRemovals_ = false;
};

}  // namespace eng

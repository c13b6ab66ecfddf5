#pragma once
// A notification with any number of listeners ("plain delegate fields"). A raise calls the
// listeners present when it began: listeners added meanwhile wait for the next raise, listeners
// removed meanwhile are skipped. Raising with no listener does nothing. Handlers are kept in
// stable storage, so a handler may add or remove listeners (itself included) while it runs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using EventToken = std::uint64_t;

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
    const EventToken token = nextToken_++;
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

  void Raise(Args... args) {
    const std::size_t count = entries_.size();
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *entries_[i];  // stable: entries are only erased once no raise is running
      if (!e.removed) e.handler(args...);
    }
    if (--raising_ == 0 && pendingRemovals_) Compact();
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

  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    pendingRemovals_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  EventToken nextToken_ = 1;
  int raising_ = 0;
  bool pendingRemovals_ = false;
};

}  // namespace eng

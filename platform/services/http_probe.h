#pragma once
// Whether the internet answers: one HTTP GET of a web page on a worker thread, its answer taken
// on the main thread. Any HTTP answer counts as reached; no network, a failed name lookup, a
// refused connection, a failed certificate check or the time-out count as not reached.
//
// Only HTTPS is asked, with the peer's certificate and host name checked and no redirects
// followed. Plain HTTP is allowed only to 127.0.0.1, and only when the request says so (the
// tests' loopback servers). One probe runs at a time: a Start while one is out is refused.
// Destroying the probe cancels a request that is out and waits for its worker, which stops at
// once.
//
// Each probe is a journal line ("http", "get"), and so is its answer ("http", "answer").
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class ServiceHub;

struct HttpProbeRequest {
  std::string url;
  float timeoutSeconds = 5;
  bool allowPlainLoopback = false;
};

struct HttpProbeAnswer {
  bool reached = false;
  long httpStatus = 0;  // 0 without an HTTP answer
  std::string error;    // why it was not reached; empty when reached
};

// Why a request may not be sent at all, or nothing when it may.
std::optional<std::string> HttpProbeRefusal(const HttpProbeRequest& request);

class HttpProbe {
 public:
  explicit HttpProbe(ServiceHub& hub);
  ~HttpProbe();
  HttpProbe(const HttpProbe&) = delete;
  HttpProbe& operator=(const HttpProbe&) = delete;

  // False while a probe is out. A request that may not be sent is answered at once, as not
  // reached, without a connection.
  bool Start(const HttpProbeRequest& request);
  bool busy() const { return state_ != nullptr; }
  // Main thread: the answer once it is in (the probe is then free for the next Start).
  std::optional<HttpProbeAnswer> TakeAnswer();

  struct State;

 private:
  void Finish();

  ServiceHub& hub_;
  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace platform

/*
 * Sends one GET at a time from a worker thread and reports whether a page answered, without
 * keeping its body. Start checks the request and launches Fetch; TakeAnswer is polled until a
 * result is there, then joins the worker and frees the probe for another Start. The worker shares
 * only State with the probe, and its lock guards the cancel flag, the multi handle and the answer.
 * The journal is written by Start and TakeAnswer, not by the worker.
 */
#include "platform/services/http_probe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/services/service_hub.h"

namespace platform {
namespace {

// Longer waits than this are no probe but a hang.
constexpr float kLongestTimeout = 60;
// A page may be big; once this much of it came, the answer is in and the rest is not needed.
constexpr std::size_t kEnoughBody = 64 * 1024;
// How long the worker sleeps in the multi handle between checks for a cancel (a cancel wakes it
// at once; this is only the idle tick).
constexpr int kPollMs = 250;

// Global curl set-up belongs before any handle is made; the flag keeps it to one run however many
// probes are constructed.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The host of an absolute URL after its scheme's "//", or nothing when there is no authority or
// it carries credentials.
std::optional<std::string> HostOf(std::string_view rest) {
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  // An IPv6 host contains colons itself, so it is cut after its closing bracket and not at the
  // first colon.
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(authority.substr(0, close + 1));
  }
  return Lower(authority.substr(0, authority.find(':')));
}

struct Transfer {
  std::size_t received = 0;
  bool enough = false;  // the body was cut short on purpose: the page answered
};

// Counts the bytes and throws them away. Returning less than was offered makes curl end with
// CURLE_WRITE_ERROR; the enough flag lets Fetch tell this intended stop, at 65536 bytes, from a
// real failure.
std::size_t Discard(char*, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->received += size * count;
  if (transfer->received < kEnoughBody) return size * count;
  transfer->enough = true;
  return 0;  // stops the transfer
}

}  // namespace

// Held by shared pointer in both the probe and the worker; an empty answer means the request is
// still under way.
struct HttpProbe::State {
  std::mutex lock;
  bool cancel = false;
  CURLM* multi = nullptr;  // set while the worker's transfer runs
  std::optional<HttpProbeAnswer> answer;
};

namespace {

HttpProbeAnswer Fetch(HttpProbe::State& state, const HttpProbeRequest& request, bool loopback) {
  HttpProbeAnswer answer;
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    answer.error = "the HTTP client could not start";
    return answer;
  }
  Transfer transfer;
  char errorText[CURL_ERROR_SIZE] = {};
  // A time-out of 2.5 seconds becomes 2500 ms and bounds both the connecting and the whole
  // transfer.
  const long timeoutMs = std::lround(request.timeoutSeconds * 1000.0f);
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its time-outs, which do not suit a worker thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // A redirect counts as an answer in itself, so the probe stays with the host that was checked.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, loopback ? "http" : "https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Skitterfall");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  // The loopback address never goes through a proxy from the environment.
  if (loopback) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_multi_add_handle(multi, easy);
  {
    // Published under the lock so the destructor can wake the poll below; a cancel set before this
    // point is caught by the loop's first check.
    std::lock_guard guard(state.lock);
    state.multi = multi;
  }

  int running = 1;
  bool cancelled = false;
  while (running > 0) {
    {
      std::lock_guard guard(state.lock);
      cancelled = state.cancel;
    }
    if (cancelled) break;
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }

  // Stays in place when the loop ends without a finished transfer, so that such an end is not
  // taken for success.
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  if (cancelled) result = CURLE_ABORTED_BY_CALLBACK;
  {
    // Withdrawn before the handle is cleaned up, so the destructor cannot wake one that has been
    // freed.
    std::lock_guard guard(state.lock);
    state.multi = nullptr;
  }
  // Any HTTP status counts as reached, 404 and 500 included, since the question is whether a
  // server answered.
  if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.enough)) {
    answer.reached = true;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.httpStatus);
  } else {
    answer.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
  }
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  return answer;
}

// Looks at the scheme alone, which is enough only after HttpProbeRefusal has passed the request:
// plain HTTP then means 127.0.0.1.
bool IsLoopbackHttp(const HttpProbeRequest& request) {
  return Lower(std::string_view(request.url).substr(0, 7)) == "http://";
}

}  // namespace

// Gives the reason a request may not be sent, or nothing when it may. The finite check comes first
// because NaN would slip through both comparisons.
std::optional<std::string> HttpProbeRefusal(const HttpProbeRequest& request) {
  if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0 ||
      request.timeoutSeconds > kLongestTimeout) {
    return "the time-out must be more than 0 and at most " +
           std::to_string(static_cast<int>(kLongestTimeout)) + " seconds";
  }
  const std::string_view url = request.url;
  const std::string scheme = Lower(url.substr(0, url.find("://")));
  const std::size_t afterScheme = url.find("://");
  if (afterScheme == std::string_view::npos) return "the address has no scheme";
  const std::optional<std::string> host = HostOf(url.substr(afterScheme + 3));
  if (!host) return "the address has no host, or carries a user name";
  if (scheme == "https") return std::nullopt;
  // The host is compared as text, so other names for the local machine are refused.
  if (scheme == "http" && request.allowPlainLoopback && *host == "127.0.0.1") return std::nullopt;
  if (scheme == "http") return "plain HTTP is allowed only to 127.0.0.1, in tests";
  return "only HTTPS addresses are probed";
}

HttpProbe::HttpProbe(ServiceHub& hub) : hub_(hub) { InitCurlOnce(); }

// Cancels, wakes the worker's poll and waits for it. The lock is released before the join, because
// the worker needs it to see the cancel and store its answer.
HttpProbe::~HttpProbe() {
  if (state_) {
    std::lock_guard guard(state_->lock);
    state_->cancel = true;
    if (state_->multi) curl_multi_wakeup(state_->multi);
  }
  if (worker_.joinable()) worker_.join();
}

// False means an earlier request's answer has not been taken yet. A refused request still returns
// true, and its reason comes out of TakeAnswer like any other answer.
bool HttpProbe::Start(const HttpProbeRequest& request) {
  if (state_) return false;
  hub_.journal().Write("http", "get", {{"url", request.url}});
  state_ = std::make_shared<State>();
  if (const std::optional<std::string> refusal = HttpProbeRefusal(request)) {
    state_->answer = HttpProbeAnswer{false, 0, "not sent: " + *refusal};
    return true;
  }
  const bool loopback = IsLoopbackHttp(request);
  worker_ = std::thread([state = state_, request, loopback] {
    HttpProbeAnswer answer = Fetch(*state, request, loopback);
    std::lock_guard guard(state->lock);
    state->answer = std::move(answer);
  });
  return true;
}

// Gives nothing both when no request was started and while one is still running.
std::optional<HttpProbeAnswer> HttpProbe::TakeAnswer() {
  if (!state_) return std::nullopt;
  std::optional<HttpProbeAnswer> answer;
  {
    std::lock_guard guard(state_->lock);
    answer = std::move(state_->answer);
  }
  if (!answer) return std::nullopt;
  // Called with the lock released; the answer is already stored, so the join waits only for the
  // thread to wind up.
  Finish();
  if (answer->reached) {
    hub_.journal().Write("http", "answer", {{"reached", true}, {"status", answer->httpStatus}});
  } else {
    hub_.journal().Write("http", "answer", {{"reached", false}, {"error", answer->error}});
  }
  return answer;
}

// Clearing state_ lets Start accept a new request. The join comes first because Start assigns to
// worker_, and assigning over a joinable thread ends the program; a refused request has no thread
// to join.
void HttpProbe::Finish() {
  if (worker_.joinable()) worker_.join();
  state_.reset();
}

}  // namespace platform

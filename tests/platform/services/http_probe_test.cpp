// The connection probe's real GET against a server on the loopback address: answers, refused
// connections, a server that never answers, one probe at a time, and the addresses it will not
// ask at all.
#include "platform/services/http_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/service_hub.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/world_fixture.h"

namespace platform {
namespace {

using test_support::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Gives each test its own loopback server and a world whose service hub the probes report to. The
// probe answers from a worker, so tests wait in real time and not by stepping the world.
class HttpProbeTest : public eng::test::WorldFixture {
 protected:
  ServiceHub& hub() { return ServiceHub::Of(world()); }

  // The last field permits plain HTTP to the loopback address; without it the probe would refuse
  // this server.
  HttpProbeRequest Loopback(float timeout = 2) {
    return HttpProbeRequest{server.url("/generate_204"), timeout, true};
  }

  // Waits on the wall clock for the worker's answer, as long as the request may take and a
  // margin for a busy machine.
  std::optional<HttpProbeAnswer> Await(HttpProbe& probe, float seconds = 10) {
    // A float duration does not convert by itself to the clock's own ticks, hence the explicit
    // cast.
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<float>(seconds));
    while (Clock::now() < deadline) {
      if (std::optional<HttpProbeAnswer> answer = probe.TakeAnswer()) return answer;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An empty result means that no answer came in time; callers assert on it before reading the
    // answer.
    return std::nullopt;
  }

  LoopbackHttpServer server;
};

// Reached means that a server replied over HTTP, whatever it thought of the request, so even 404
// and 503 count. Four probes make exactly four requests, which rules out silent retries.
TEST_F(HttpProbeTest, AnyHttpAnswerCountsAsReached) {
  for (int status : {204, 200, 404, 503}) {
    SCOPED_TRACE(status);
    server.SetStatus(status);
    HttpProbe probe(hub());
    ASSERT_TRUE(probe.Start(Loopback()));
    const std::optional<HttpProbeAnswer> answer = Await(probe);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->reached) << answer->error;
    EXPECT_EQ(answer->httpStatus, status);
  }
  EXPECT_EQ(server.requests(), 4);
}

// The same probe is used twice: once its answer has been taken it can start again, and a failure
// does not stick to it.
TEST_F(HttpProbeTest, ARefusedConnectionIsNotReachedAndTheServerComingBackIs) {
  HttpProbe probe(hub());
  server.Stop();
  ASSERT_TRUE(probe.Start(Loopback()));
  std::optional<HttpProbeAnswer> answer = Await(probe);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->reached);
  EXPECT_FALSE(answer->error.empty());

  server.Start();
  ASSERT_TRUE(probe.Start(Loopback()));
  answer = Await(probe);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->reached) << answer->error;
}

TEST_F(HttpProbeTest, AServerThatNeverAnswersTimesOutAndOneProbeRunsAtATime) {
  server.SetMode(LoopbackHttpServer::Mode::Silent);
  HttpProbe probe(hub());
  const Clock::time_point started = Clock::now();
  ASSERT_TRUE(probe.Start(Loopback(0.3f)));
  EXPECT_TRUE(probe.busy());
  EXPECT_FALSE(probe.Start(Loopback(0.3f)));  // no second probe while one is out
  const std::optional<HttpProbeAnswer> answer = Await(probe);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->reached);
  // The bound is a little under the 300 ms timeout to leave room for timer inaccuracy, yet high
  // enough to show that the probe really waited.
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(250));
  EXPECT_FALSE(probe.busy());
  // A single connection shows that the Start which returned false opened nothing.
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpProbeTest, DestroyingTheProbeCancelsARequestThatIsOut) {
  server.SetMode(LoopbackHttpServer::Mode::Silent);
  const Clock::time_point started = Clock::now();
  {
    HttpProbe probe(hub());
    // The 30 second timeout is far beyond the limit checked below, so only a cancelled request
    // lets the destructor finish in time.
    ASSERT_TRUE(probe.Start(Loopback(30)));
    // Waits until the server has seen the connection, so that the request is really out when the
    // probe is destroyed. If none comes within 10 seconds the loop gives up, and the final check
    // then fails as well.
    while (server.connections() == 0 && Clock::now() - started < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
}

// The table asks only HttpProbeRefusal, so none of its addresses is contacted. The whole host has
// to match: names that merely begin with the loopback address, or carry it before an @, are
// refused. Timeouts of 0, -1, 61 and NaN are refused too.
TEST_F(HttpProbeTest, AddressesThatMayNotBeAskedAreAnsweredWithoutAConnection) {
  struct Case {
    const char* url;
    bool allowPlainLoopback;
    float timeout;
    bool sent;
  };
  const std::string port = std::to_string(server.port());
  // Has to outlive the table, whose rows keep pointers into it.
  const std::string loopback = "http://127.0.0.1:" + port + "/";
  const Case cases[] = {
      {"https://connectivity.example/generate_204", false, 2, true},
      {loopback.c_str(), true, 2, true},
      {loopback.c_str(), false, 2, false},  // plain HTTP only where a test allows it
      {"http://localhost/", true, 2, false},
      {"http://10.0.0.1/", true, 2, false},
      {"http://127.0.0.1.example/", true, 2, false},
      {"http://127.0.0.1@example.com/", true, 2, false},
      {"ftp://example.com/", true, 2, false},
      {"file:///etc/passwd", true, 2, false},
      {"example.com", false, 2, false},
      {"https://", false, 2, false},
      {"https://example.com/", false, 0, false},
      {"https://example.com/", false, -1, false},
      {"https://example.com/", false, 61, false},
      {"https://example.com/", false, std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + " timeout " + std::to_string(c.timeout));
    const HttpProbeRequest request{c.url, c.timeout, c.allowPlainLoopback};
    EXPECT_EQ(!HttpProbeRefusal(request).has_value(), c.sent);
  }
  // A refused address does not reach the server.
  HttpProbe probe(hub());
  // Start still returns true for a refused address, and the answer is there at once, so it is
  // taken without waiting.
  ASSERT_TRUE(probe.Start(HttpProbeRequest{loopback, 2, false}));
  const std::optional<HttpProbeAnswer> answer = probe.TakeAnswer();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->reached);
  EXPECT_EQ(server.connections(), 0);
}

// Each probe leaves two entries, the get and its answer, so two probes give four, with the second
// answer at index 3.
TEST_F(HttpProbeTest, EachProbeAndItsAnswerAreJournaled) {
  HttpProbe probe(hub());
  ASSERT_TRUE(probe.Start(Loopback()));
  ASSERT_TRUE(Await(probe));
  server.Stop();
  ASSERT_TRUE(probe.Start(Loopback()));
  ASSERT_TRUE(Await(probe));
  std::vector<nlohmann::json> lines;
  for (const std::string& line : hub().journal().lines()) {
    nlohmann::json j = nlohmann::json::parse(line);
    // The hub's journal is shared between services, so only the http entries are kept.
    if (j["service"] == "http") lines.push_back(j);
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["call"], "get");
  EXPECT_EQ(lines[0]["url"], server.url("/generate_204"));
  EXPECT_EQ(lines[1]["call"], "answer");
  EXPECT_EQ(lines[1]["reached"], true);
  EXPECT_EQ(lines[1]["status"], 204);
  EXPECT_EQ(lines[3]["reached"], false);
  EXPECT_TRUE(lines[3]["error"].is_string());
}

}  // namespace
}  // namespace platform

#pragma once
// A tiny HTTP server on 127.0.0.1 for tests that make real requests: it answers every request
// with a fixed status, or holds the connection without answering, and counts the requests it
// read. Stop closes the listening socket, so that new connections are refused (the network is
// gone); Start again listens on the same port (it is back).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class LoopbackHttpServer {
 public:
  enum class Mode { Answer, Silent };

  LoopbackHttpServer();  // listening on a free port
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Start();
  void Stop();
  void SetMode(Mode mode) { mode_ = mode; }
  void SetStatus(int status) { status_ = status; }

  std::uint16_t port() const { return port_; }
  std::string url(const std::string& path = "/") const;
  int requests() const { return requests_; }
  int connections() const { return connections_; }

 private:
  void Serve(int listener);
  void Handle(int client);

  std::uint16_t port_ = 0;
  std::atomic<Mode> mode_{Mode::Answer};
  std::atomic<int> status_{204};
  std::atomic<int> requests_{0};
  std::atomic<int> connections_{0};
  std::atomic<bool> stopping_{false};
  int listener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread thread_;
};

}  // namespace test_support

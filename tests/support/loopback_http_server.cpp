/*
 * Runs a small HTTP server on its own thread, which accepts and handles one connection at a time.
 * Start opens the listening socket and a pipe, then launches the thread; Stop sets a flag, writes
 * to the pipe to wake the thread, joins it and closes the descriptors. Mode, status and counters
 * are atomics because the test and the server thread both touch them.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace test_support {
namespace {

// Port 0 lets the system pick a free port, and getsockname reads back which one. Start passes
// port_ both ways, so the first call fills it in and later calls bind the same number again.
int Listen(std::uint16_t port, std::uint16_t* outPort) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("loopback server: no socket");
  // Lets a restart bind the port while connections from the previous run still linger in the TCP
  // stack.
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *outPort = ntohs(address.sin_port);
  return fd;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() { Start(); }

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Start() {
  if (thread_.joinable()) return;
  listener_ = Listen(port_, &port_);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("loopback server: no pipe");
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  stopping_ = false;
  thread_ = std::thread([this, listener = listener_] { Serve(listener); });
}

void LoopbackHttpServer::Stop() {
  if (!thread_.joinable()) return;
  // The flag is set before the wake byte, and the descriptors are closed only after the join, when
  // the thread can no longer be polling them.
  stopping_ = true;
  const char wake = 1;
  (void)!::write(wakeWrite_, &wake, 1);
  thread_.join();
  ::close(listener_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
  listener_ = wakeRead_ = wakeWrite_ = -1;
}

void LoopbackHttpServer::Serve(int listener) {
  std::vector<int> held;  // connections of the silent mode, closed when the server stops
  while (!stopping_) {
    pollfd fds[2] = {{listener, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The pipe is checked before the listener, so a stop wins over a connection that arrives at
    // the same moment.
    if (fds[1].revents != 0) break;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++connections_;
    if (mode_ == Mode::Silent) {
      held.push_back(client);
      continue;
    }
    Handle(client);
  }
  for (int client : held) ::close(client);
}

// Reads until the blank line that ends the headers, up to about 16 KB and with at most 2 seconds
// between pieces. A request that never gets that far is closed unanswered and not counted.
void LoopbackHttpServer::Handle(int client) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    pollfd fd{client, POLLIN, 0};
    if (::poll(&fd, 1, 2000) <= 0) break;
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  if (request.find("\r\n\r\n") != std::string::npos) {
    ++requests_;
    const std::string answer = "HTTP/1.1 " + std::to_string(status_.load()) +
                               " Probe\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    (void)!::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  }
  ::close(client);
}

}  // namespace test_support

#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: serves configured paths from its own threads and
// stops by itself when destroyed. Each test owns its server.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace keyhole::testing {

struct LoopbackRoute {
  int status = 200;
  std::string body;
  bool chunked = false;                       // no Content-Length: the client cannot know the total
  std::size_t trickleBytes = 0;               // > 0: send the body in slices of this size...
  std::chrono::milliseconds trickleDelay{2};  // ...with this pause between them
  bool hang = false;                          // after the first slice, send nothing until the client leaves
  bool drop = false;                          // after the first slice, close the connection (a server dying)
  std::string location;                       // a Location header (redirects)
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Paths not configured answer 404.
  void serve(const std::string& path, LoopbackRoute route);
  // Answers the next request for `path` with `route`, once, before its served route again (a
  // server that fails and is then mended). Several queue up in order.
  void serveOnce(const std::string& path, LoopbackRoute route);

  std::uint16_t port() const { return port_; }
  std::string url(const std::string& path) const;
  int connections() const { return connections_.load(); }

  // A loopback port with nothing listening on it (bound once, then released).
  static std::uint16_t unusedPort();

 private:
  void acceptLoop();
  void handle(int fd);
  bool sendAll(int fd, const std::string& data);

  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::map<std::string, LoopbackRoute> routes_;
  std::map<std::string, std::deque<LoopbackRoute>> once_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace keyhole::testing

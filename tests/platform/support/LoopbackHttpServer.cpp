/*
 * A small HTTP server on the loopback address that answers tests with prepared routes, including
 * slow, cut-off and silent replies. One thread accepts connections and gives each its own worker,
 * which reads one request, picks a route by its path, replies and closes. The mutex guards the
 * routes and the list of workers, which the test's thread and the server's threads share. Waits on
 * a client last at most 20 ms at a time, so that workers notice stop_ soon after the destructor
 * sets it.
 */
#include "tests/platform/support/LoopbackHttpServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>

namespace keyhole::testing {
namespace {

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

int bindLoopback(std::uint16_t& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listenFd_ = bindLoopback(port_);
  if (::listen(listenFd_, 16) != 0) throw std::runtime_error("listen failed");
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Started last, because the loop uses the listening socket and the pipe at once. Connections
  // made before it runs wait in the listen queue.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Set before the byte is written to the pipe: the accept loop polls without a timeout, and only
  // the pipe wakes it when no client connects.
  stop_ = true;
  char c = 0;
  (void)!::write(wake_[1], &c, 1);
  // Joined before the workers are collected, so that no new worker can be added afterwards.
  acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The threads are moved out and joined without the lock, since a worker may still need the
    // mutex to look up its route; joining under the lock would deadlock.
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  ::close(listenFd_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void LoopbackHttpServer::serve(const std::string& path, LoopbackRoute route) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(route);
}

// Queued replies are used up in the order given and go before a route set with serve for the same
// path. Once they run out, that route answers again, or a 404 if there is none.
void LoopbackHttpServer::serveOnce(const std::string& path, LoopbackRoute route) {
  std::lock_guard<std::mutex> lock(mutex_);
  once_[path].push_back(std::move(route));
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The socket is bound but never listens, and is closed again, so the number is that of a port that
// was free at that moment.
std::uint16_t LoopbackHttpServer::unusedPort() {
  std::uint16_t port = 0;
  int fd = bindLoopback(port);
  ::close(fd);
  return port;
}

void LoopbackHttpServer::acceptLoop() {
  while (!stop_) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (stop_ || (fds[1].revents & POLLIN)) break;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Counts every accepted connection, also one that never sends a request.
    ++connections_;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, fd] {
      handle(fd);
      ::close(fd);
    });
  }
}

bool LoopbackHttpServer::sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // Checked on each round, so a client that stops reading cannot hold up the destructor's join.
    if (stop_) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the test process. A send may take only part of the data, hence the loop.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void LoopbackHttpServer::handle(int fd) {
  // Read the request head; a client that only connects (a probe) sends nothing and leaves.
  std::string request;
  while (!stop_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  if (stop_) return;
  std::size_t sp1 = request.find(' ');
  std::size_t sp2 = request.find(' ', sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) return;
  std::string method = request.substr(0, sp1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a". A
  // query string stays part of the path and must match too.
  std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);

  // The worker takes its own copy, so the lock is not held during a slow reply. A HEAD request
  // uses up a queued reply like any other.
  LoopbackRoute route;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = routes_.find(path);
    auto once = once_.find(path);
    if (once != once_.end() && !once->second.empty()) {
      route = std::move(once->second.front());
      once->second.pop_front();
    } else if (it == routes_.end()) {
      route.status = 404;
      route.body = "not found";
    } else {
      route = it->second;
    }
  }

  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + reason(route.status) + "\r\n";
  head += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
  if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
  if (route.chunked) {
    head += "Transfer-Encoding: chunked\r\n";
  } else {
    // Gives the full body size even when drop or hang ends the reply early; that is how the client
    // can tell it is incomplete.
    head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  }
  head += "\r\n";
  if (!sendAll(fd, head) || method == "HEAD") return;

  // With 10 bytes and trickleBytes 4 the parts are 4, 4 and 2. Drop and hang take effect after the
  // first part, so without trickleBytes the whole body has gone out by then.
  std::size_t slice = route.trickleBytes ? route.trickleBytes : route.body.size();
  if (slice == 0) slice = 1;
  for (std::size_t at = 0; at < route.body.size(); at += slice) {
    if (stop_) return;  // a slow trickle ends with the server, not after the whole body
    std::string part = route.body.substr(at, slice);
    if (route.chunked) {
      char size[32];
      // Chunk sizes are hexadecimal: a part of 10 bytes is announced as "a".
      std::snprintf(size, sizeof size, "%zx\r\n", part.size());
      part = size + part + "\r\n";
    }
    if (!sendAll(fd, part)) return;
    if (route.drop) return;
    if (route.hang) {
      // Keep the connection open, silent, until the client gives up or the server stops.
      while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
          char buffer[256];
          if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
        }
      }
      return;
    }
    if (route.trickleBytes) std::this_thread::sleep_for(route.trickleDelay);
  }
  // The empty chunk marks the end of the body; the early returns above leave it out, so the client
  // sees a broken-off reply.
  if (route.chunked) sendAll(fd, "0\r\n\r\n");
}

}  // namespace keyhole::testing

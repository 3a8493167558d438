#pragma once
// The display the window benchmarks show on: $DISPLAY when set, else a virtual one (Xvfb) started
// once for the program and stopped when it ends; none when neither is there (the benchmarks then
// skip, saying why).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace keyhole::bench {

// A virtual display this program started; stopped when the program ends.
class VirtualDisplay {
 public:
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The display to use ("" with `why` set when there is none).
  std::string get(std::string& why) {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    if (!display_.empty() || tried_) {
      why = why_;
      return display_;
    }
    tried_ = true;
    display_ = start();
    why = why_;
    return display_;
  }

 private:
  std::string start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return fail("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 3);  // -displayfd writes the display number here once it is ready
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
      return fail("no DISPLAY, and no virtual display could be started (install xvfb)");
    }
    return ":" + number;
  }
  std::string fail(const std::string& why) {
    why_ = why;
    return "";
  }

  pid_t pid_ = -1;
  bool tried_ = false;
  std::string display_;
  std::string why_;
};

inline VirtualDisplay& display() {
  static VirtualDisplay d;
  return d;
}

}  // namespace keyhole::bench

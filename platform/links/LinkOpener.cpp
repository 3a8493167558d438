#include "platform/links/LinkOpener.h"

#include <signal.h>
#include <spawn.h>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>

#include "platform/core/Log.h"

extern char** environ;

namespace keyhole {
namespace {

constexpr std::size_t kMaxLinkLength = 8192;

bool startsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isOpenableLink(const std::string& url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;  // control characters and spaces
  }
  std::size_t rest;
  if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  // A host must follow the scheme.
  if (rest >= url.size()) return false;
  char first = url[rest];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool LinkOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    std::string shown;
    for (unsigned char c : url.substr(0, 200)) shown += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    log::warn("links: refused to open \"" + shown + "\": only http and https links are opened");
    return false;
  }
  return launch(url);
}

SystemLinkOpener::~SystemLinkOpener() { reap(); }

void SystemLinkOpener::reap() {
  std::vector<pid_t> running;
  for (pid_t pid : children_) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0) running.push_back(pid);
  }
  children_.swap(running);
}

void SystemLinkOpener::waitForChildren() {
  for (pid_t pid : children_) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

bool SystemLinkOpener::launch(const std::string& url) {
  reap();
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  // The child starts with default signal handling and no blocked signals, whatever the game set.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    log::warn("links: cannot start " + program + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

bool RecordingLinkOpener::launch(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace keyhole

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/OneLine.h"

namespace keyhole::log {
namespace {

std::function<void(const std::string&, const std::string&)>& sink() {
  static std::function<void(const std::string&, const std::string&)> s;
  return s;
}

void emit(const char* level, const std::string& raw) {
  // Lines carry names and file contents from outside: one line each, control bytes escaped.
  const std::string line = oneLine(raw);
  if (sink()) {
    sink()(level, line);
    return;
  }
  // Debug lines carry no level word: they are on only when asked for.
  const std::string prefix = std::string(level) == "debug" ? "" : std::string(level) + ": ";
  std::fprintf(stderr, "keyhole: %s%s\n", prefix.c_str(), line.c_str());
}

}  // namespace

void debug(const std::string& line) {
  static const bool on = std::getenv("KEYHOLE_DEBUG") != nullptr;
  if (on || sink()) emit("debug", line);
}
void warn(const std::string& line) { emit("warning", line); }
void error(const std::string& line) { emit("error", line); }

void setSink(std::function<void(const std::string&, const std::string&)> s) { sink() = std::move(s); }

}  // namespace keyhole::log

// Fuzz target for the play-script parser: any bytes either parse into commands or stop at one bad
// line with a message, never a crash or a hang; every parsed command keeps its line number in
// order, and the bounds on waits and frames hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/host/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  keyhole::play::Script s = keyhole::play::parseScript(text);
  if (s.error && (s.error->message.empty() || s.error->line < 1)) std::abort();
  int last = 0;
  for (const auto& c : s.commands) {
    if (c.line <= last) std::abort();
    if (s.error && c.line >= s.error->line) std::abort();
    last = c.line;
    if (c.op == keyhole::play::Op::Wait && (c.number < 0 || c.number > keyhole::play::kMaxWaitMs)) std::abort();
    if (c.op == keyhole::play::Op::Frames && (c.number < 0 || c.number > keyhole::play::kMaxFrames)) std::abort();
    if (c.op == keyhole::play::Op::Screenshot && !keyhole::play::validScreenshotName(c.name)) std::abort();
  }
  return 0;
}

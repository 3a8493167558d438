#pragma once
// Text from outside (file contents, names, parser messages) made safe for a one-line report:
// control bytes and DEL become visible escapes ("\n", "\t", "\x01"), so a message never spans
// lines or drives the terminal. A free function; no state.

#include <string>
#include <string_view>

namespace keyhole {

std::string oneLine(std::string_view text);

}  // namespace keyhole

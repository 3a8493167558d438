#pragma once
// Text from outside (file contents, names, parser messages) made safe for a one-line report:
// control bytes, DEL, the C1 controls and bytes that are not well-formed UTF-8 become visible
// escapes ("\n", "\t", "\x01", "\xff", "\u009b"), so a message never spans lines or drives the
// terminal; well-formed UTF-8 stays as it is. Long input is cut to a few hundred bytes with a mark
// saying so. Free functions; no state.

#include <cstddef>
#include <string>
#include <string_view>

namespace keyhole {

// How much of one piece of quoted input a report shows.
inline constexpr std::size_t kShownInputBytes = 240;

std::string oneLine(std::string_view text);

// `text` when it is at most `max` bytes; else its first bytes up to `max` (never splitting a
// UTF-8 sequence) and the mark "...[cut: N bytes]".
std::string cutInput(std::string_view text, std::size_t max = kShownInputBytes);

// `text` cut as above, in double quotes.
std::string quotedInput(std::string_view text, std::size_t max = kShownInputBytes);

}  // namespace keyhole

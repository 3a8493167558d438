#pragma once
// Checks of UTF-8 text from outside (translators' tables, names in a play script): where a byte
// breaks well-formed UTF-8, and how many letters (code points) a text holds. Free functions; no
// state.

#include <cstddef>
#include <string_view>

namespace keyhole::utf8 {

// The length (1 to 4) of the well-formed sequence that starts at `at`, or 0 when the bytes there
// are none: a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF,
// or a sequence cut short. `codePoint` gets its value when given.
std::size_t sequenceAt(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

// The offset of the first byte that is not part of well-formed UTF-8; npos when there is none.
std::size_t firstInvalid(std::string_view text);

// The code points of well-formed `text` (a bad byte counts as one).
std::size_t length(std::string_view text);

}  // namespace keyhole::utf8

#pragma once
// The play-time display of the game clip ("mm:ss"; minutes have no upper bound). Pure helpers for
// the one-second timer `timerFun`.

#include <cstdint>
#include <string>

namespace keyhole {

// Decimal text with a leading "0" while it is shorter than two characters.
std::string twoDigits(std::int64_t n);

// The time text for `seconds` of play: whole minutes, ":", the remaining seconds.
std::string formatPlayTime(std::int64_t seconds);

}  // namespace keyhole

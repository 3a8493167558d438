#pragma once
// The shapes of the settings' text values, checked by plain loops in time linear in the text (a
// value of any length is accepted or refused, never overflows the stack): web addresses, package
// extensions and advert unit ids. Free functions; used by the settings schema and the advert service.

#include <string_view>

namespace keyhole {

// "http" or "https", "://", a host of letters, digits, '.' and '-', an optional ":PORT" of 1 to 5
// digits, then nothing or a path from '/' holding no blank.
bool isWebAddress(std::string_view s);
// A '.' and one or more letters or digits (".khl").
bool isPackageExtension(std::string_view s);
// A publisher prefix ([a-z][a-z-]*), '-', 16 digits, '/', 10 digits.
bool isAdvertUnit(std::string_view s);

}  // namespace keyhole

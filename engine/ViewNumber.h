#pragma once
// View labels of the game clip ("main5", "zoom12", "iner3"): their kind and view number. Pure
// helpers used by the engine's hints and restore and by the levels' view scripts.

#include <string>
#include <string_view>

namespace keyhole {

// The number after the first four letters of a view label ("zoom12" gives 12, "iner5" gives 5);
// 0 when the label has no whole number there.
int viewNumber(std::string_view label);

// "main<N>" with N a whole number from 1.
bool isRoomLabel(std::string_view label);
// "zoom<N>" with N a whole number from 1.
bool isCloseUpLabel(std::string_view label);
// "iner<N>" with N a whole number from 1.
bool isInspectionLabel(std::string_view label);

// The number after `prefix` when `name` is `prefix` followed by digits only ("pos12" with "pos"
// gives 12); 0 otherwise.
int numberAfter(std::string_view name, std::string_view prefix);

}  // namespace keyhole

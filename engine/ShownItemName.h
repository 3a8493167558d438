#pragma once
// How an item's name reads on the name line. The level tables keep each name in the form the
// level's data gives it (a few are slips: "Sward", or run together: "Magicliquid"); the player sees
// it spelled as they expect. Free function, no state.

#include <string>

namespace keyhole {

// The spelling shown for an item's table name; a name with no other spelling is shown as it is.
std::string shownItemName(const std::string& tableName);

}  // namespace keyhole

#include "engine/ShownItemName.h"

#include <map>

namespace keyhole {

std::string shownItemName(const std::string& tableName) {
  // Only the names the levels' tables really hold; everything else reads as written.
  static const std::map<std::string, std::string> kSpelling = {
      {"Sward", "Sword"},
      {"Magicliquid", "Magic liquid"},
      {"WitchCap", "Witch cap"},
      {"BroomStick", "Broomstick"},
  };
  auto it = kSpelling.find(tableName);
  return it == kSpelling.end() ? tableName : it->second;
}

}  // namespace keyhole

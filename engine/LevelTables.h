#pragma once
// The tables a level gives its game clip: level number, state form, item names, counted items and
// inspection views. Each level's game clip class builds one and hands it to GameClip, which keeps
// it; the engine only reads it. Rule tables of navigation and drops hang off the level's navigator
// and dragger.

#include <map>
#include <string>
#include <vector>

#include "levelstate/DataVariant.h"

namespace keyhole {

struct LevelTables {
  int level = 1;                         // the store is "escape<level>"
  DataVariant variant = DataVariant::A;  // the form of the level state store

  // Item display names by item id; index 0 and the index after the last item hold "".
  std::vector<std::string> str_name;
  // Counted items by item id: non-zero means the counter shows from one unit on.
  std::vector<int> checkArr;
  // Examinable items: item id -> inspection view label ("iner<N>").
  std::map<int, std::string> inspection;

  // Item ids run from 1 to itemKinds().
  int itemKinds() const { return str_name.size() >= 2 ? static_cast<int>(str_name.size()) - 2 : 0; }
  bool validItem(int item) const { return item >= 1 && item <= itemKinds(); }
  bool counted(int item) const { return item >= 0 && item < static_cast<int>(checkArr.size()) && checkArr[item] != 0; }
  std::string nameOf(int index) const {
    return index >= 0 && index < static_cast<int>(str_name.size()) ? str_name[index] : std::string();
  }
};

}  // namespace keyhole

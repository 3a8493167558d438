/*
 * Builds a plain single-target rule from an item, a view and a number; 5 names zm5 and obj_hit5.
 */
#include "engine/DropRows.h"

namespace keyhole {

DropRowBuilder::DropRowBuilder(int item, std::string view, int n) {
  rule_.item = item;
  rule_.view = std::move(view);
  rule_.target = "zm" + std::to_string(n);
  rule_.flag = "obj_hit" + std::to_string(n);
}

}  // namespace keyhole

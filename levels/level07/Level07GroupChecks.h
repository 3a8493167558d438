#pragma once
// Level 7's delayed group checks: 1000 ms after every release of a group's item (in any view,
// whether or not a slot took it) the group's flags are read once; when all are set and the view
// that holds the group is still shown, the group clip starts. Off its view a check does nothing: the
// clip shows its completed state from the flags on the next visit. A release rule of the level's
// drop table (placed after the group's slot rows); owned by the table.

#include <string>

#include "engine/DropRules.h"

namespace keyhole::level07 {

class DelayedGroupCheck : public ReleaseRule {
 public:
  // Item `item` checks obj_hit<first> .. obj_hit<last> of group clip `group` on `view`, `delayMs`
  // after each release, and starts the clip with `start` when complete.
  DelayedGroupCheck(int item, std::string view, std::string group, int first, int last, TargetStart start,
                    double delayMs);

  void onRelease(DropContext& drop) override;
  // The check itself, as it runs when its delay ends. True when the clip was started.
  bool run(GameClip& game) const;

 private:
  int item_;
  std::string view_;
  std::string group_;
  int first_;
  int last_;
  TargetStart start_;
  double delayMs_;
};

}  // namespace keyhole::level07

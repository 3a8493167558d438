#pragma once
// The target frame of each numbered part of a puzzle (a lock's wheels, a cycler's tiles), read
// from one params list, and the test that every part shows its target. Value type, owned by the
// puzzle clip that read it.

#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace keyhole::puzzles {

class FrameTargets {
 public:
  // Reads params[key]: a list of whole numbers from 1, one per part. Anything else is logged
  // (naming `owner`) and gives no targets, so the puzzle never opens rather than opening for free.
  static FrameTargets read(const Container& clip, const std::string& key, const std::string& owner);

  int parts() const { return static_cast<int>(targets_.size()); }
  bool empty() const { return targets_.empty(); }
  int target(int part) const { return targets_.at(part - 1); }  // part from 1

  // Every part prefix<i> (i from 1) is a clip showing its target frame. A missing part fails.
  bool allOnTarget(const Container& clip, const std::string& prefix) const;

 private:
  std::vector<int> targets_;
};

}  // namespace keyhole::puzzles

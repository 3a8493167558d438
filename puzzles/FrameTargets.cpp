/*
 * Reads a list of target frames from a clip's params and compares it with the frames that its
 * numbered child clips show.
 */
#include "puzzles/FrameTargets.h"

#include "platform/core/Log.h"
#include "platform/display/Clip.h"

namespace keyhole::puzzles {

FrameTargets FrameTargets::read(const Container& clip, const std::string& key, const std::string& owner) {
  FrameTargets t;
  auto it = clip.params().find(key);
  if (it == clip.params().end() || !it->is_array() || it->empty()) {
    log::warn(owner + ": params " + key + " must be a non-empty list of frames");
    return t;
  }
  for (const auto& v : *it) {
    // The trip through int finds fractions: 2.5 becomes 2 and no longer matches.
    if (!v.is_number() || v.get<double>() < 1 ||
        v.get<double>() != static_cast<double>(static_cast<int>(v.get<double>()))) {
      log::warn(owner + ": params " + key + " holds " + v.dump() + ", not a frame number");
      // One bad entry drops the whole list; a shortened one would let fewer parts open the puzzle.
      return FrameTargets();
    }
    t.targets_.push_back(static_cast<int>(v.get<double>()));
  }
  return t;
}

bool FrameTargets::allOnTarget(const Container& clip, const std::string& prefix) const {
  // Without this test the loop would not run and an empty list would count as solved.
  if (targets_.empty()) return false;
  for (int i = 1; i <= parts(); ++i) {
    DisplayObject* part = clip.find(prefix + std::to_string(i));
    Clip* c = part ? part->asClip() : nullptr;
    if (!c || c->currentFrame() != targets_[i - 1]) return false;
  }
  return true;
}

}  // namespace keyhole::puzzles

#pragma once
// The clip that ends a level (every level has one): a door or finale target whose last frame
// unblocks input and calls the game clip's end routine. Frame 1 restores: once the goal holds a
// finale shows its last frame at once, so a continued game never replays it. A door (the form
// with blocking frames) found with its goal holding has not opened yet, or the level would have
// ended: it plays its opening with input held off, as when the last seed lands on its view, and
// then ends the level, so the end is never skipped unseen. Owned by the display tree (placed on a
// view, created afresh on every visit).
//
// Params:
//   "goal"           flag names that hold once the end has been triggered (frame 1 then shows the
//                    last frame; in the own-test form they start the end instead)
//   "last"           the last frame (default: the clip's last frame)
//   "waitWhen"       flag names; while they hold (and the goal does not), frame 1 shows "waitFrame"
//   "waitFrame"      a frame that goes on playing (the start of a waiting loop)
//   "loopEnd"        a frame that goes back to "waitFrame" and plays on (closes the loop)
//   "blockingFrames" frames that block input to the game clip again (a door that opens)
//   "oneShotFlag"    own-test form: the flag (a whole name, e.g. "puzzlesolved20") that frame 1 sets
//                    and stores before it plays from frame 2 once the goal holds; set, frame 1
//                    shows the last frame
//   "slots"          obj_hit numbers of slot parts s1, s2, ... restored to their last frame
// The end routine is the game clip's removel (removel1 is the same routine under a second name).

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class ExitDoor : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  int last() const { return last_; }
  // Whether this visit has called the end routine (at most once per clip).
  bool ended() const { return ended_; }

 private:
  void firstFrame();
  void lastFrameScript();
  void restoreSlots();

  puzzles::FlagCondition goal_;
  puzzles::FlagCondition waitWhen_;
  int last_ = 1;
  int waitFrame_ = 0;
  int loopEnd_ = 0;
  std::string oneShotFlag_;
  std::vector<int> slots_;
  bool opensOnEntry_ = false;  // the door form: an opening to play
  bool ended_ = false;
};

}  // namespace keyhole

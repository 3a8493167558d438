#pragma once
// Level 7's own scene clip: the ant sockets `zm6` of close-up 10 (`AntSockets`), a drop target
// that turns into a lid once its three sockets s1 .. s3 hold an ant. Frame 1 restores the sockets
// from obj_hit6 .. obj_hit8, goes to frame 2 once all three are set and on to frame 4 once
// puzzle 3 is solved; frame 2 rests closed with its lid `mc` armed (a tap marks open10 and plays
// on), frame 3 rests open, frame 4 is the state after puzzle 3. The open state is not restored.
// Owned by the display tree (made afresh on every visit).

#include "platform/display/Clip.h"

namespace keyhole::level07 {

class AntSockets : public Clip {
 public:
  static constexpr int kFirstFlag = 6;  // obj_hit6 .. obj_hit8
  static constexpr int kSockets = 3;
  static constexpr int kOpenFlag = 10;  // open10
  static constexpr int kPuzzle = 3;     // puzzlesolved3
  static constexpr int kSolvedFrame = 4;

  void onCreated() override;

  // A tap on the lid `mc` (frame 2).
  void movefun10();

 private:
  void firstFrame();
  void closedFrame();
  void restFrame();
};

}  // namespace keyhole::level07

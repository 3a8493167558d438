#pragma once
// Level 10's own scene clip: the second picture of the case the knife cuts open (`CaseTwin`), which
// stands beside the wheel lock it gives the code of. Frame 1 shows the case tied; once the knife's
// target is filled (obj_hit2) it rests on frame 24 with its small lid `mc` armed, a tap on which
// marks open16 and shows frame 25 (the code); once the lock is solved (puzzlesolved3) it shows its
// last frame. Owned by the display tree (placed on a view, created afresh on every visit, so the
// lid is closed again on each visit until the lock is solved).

#include "platform/display/Clip.h"

namespace keyhole::level10 {

class CaseTwin : public Clip {
 public:
  static constexpr int kLidFrame = 24;
  static constexpr int kOpenFrame = 25;
  static constexpr int kLastFrame = 26;
  static constexpr int kLidFlag = 16;  // open16, read by nothing

  void onCreated() override;

  // The tap on the lid (`movefun16`): silent, open16 set and stored, plays on to the open frame.
  void movefun16();

 private:
  void firstFrame();
  void lidFrame();
  void restFrame();
};

}  // namespace keyhole::level10

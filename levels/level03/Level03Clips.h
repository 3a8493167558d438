#pragma once
// Level 3's scene clip of its own: a drop target whose part `mc` also answers taps, in two forms.
// `zm1`, the monkey: before the banana a tap makes it dance (frames 2 to R-1, back to rest on R);
// the banana's drop plays it from its own frame on to the resting frame S, where the second tap
// opens the monkey's box (on to the last frame). `zm11`, the skeleton: a tap shakes it the same
// way while its four bone slots `s1`..`s4` show the bones placed; the group's completion plays it
// to its last frame. Each tap sets and stores its open<N> flag. Rebuilds its look on frame 1 from
// the level state; owned by the display tree (placed on a view, created afresh on every visit).

#include <vector>

#include "platform/display/Clip.h"

namespace keyhole::level03 {

// Params: "flag" N (obj_hit<N>) or "slots" [obj_hit numbers of s1 ..], "firstTap" A (open<A>),
// "returnFrame" R; two-stage form: "rest" S and "secondTap" B (open<B>). Frame 1 goes to S (or the
// last frame) once the target is filled; the last frame hides held objects already taken.
class TapSocket : public Clip {
 public:
  void onCreated() override;

 private:
  void firstFrame();
  void restFrame();
  void lastFrameScript();
  void tap(int flag, int restingOn);
  bool filled() const;

  std::vector<int> hits_;
  int firstTap_ = 0;
  int return_ = 0;
  int rest_ = 0;
  int secondTap_ = 0;
};

}  // namespace keyhole::level03

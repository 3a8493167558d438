#pragma once
// A lid, door or drawer of the scenery that opens when its part `mc` is tapped and, in the
// restoring form, stays open: frame 1 is closed, frame L open. Owned by the display tree (placed on
// a view, created afresh on every visit).
//
// Params: "flag" N (open<N>, set by the tap `movefun<N>`); "last" L (default: the last frame);
// "restore" (default true: frame 1 goes to L once open<N> is set); "hotspot" a held part hidden on
// frame L once "hotspotSpentBy" holds (flag names); two-stage form: "secondFlag" B and "middle" M
// (the first stage rests on M, the tap of B plays on to L). Held `object<N>` parts are hidden on L
// (and M) once taken. Resting-frame form: "restWhen" (flag names) and "restFrame" R (after L, with
// L's script): frame 1 goes to R whenever they hold, tapped or not (a lid opened by a puzzle).

#include <string>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class OpenerClip : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // The tap on `mc` with the handler of open<n>: a silent "draw", open<n> set and written, and the
  // clip plays on from the frame shown.
  void movefun(int n);

  int flag() const { return flag_; }
  int secondFlag() const { return second_; }
  int last() const { return last_; }
  int middle() const { return middle_; }

 private:
  void firstFrame();
  void middleFrame();
  void lastFrameScript();
  void armTap(int n);

  int flag_ = 0;
  int second_ = 0;
  int last_ = 2;
  int middle_ = 0;
  bool restore_ = true;
  std::string hotspot_;
  puzzles::FlagCondition hotspotSpentBy_;
  puzzles::FlagCondition restWhen_;
  int restFrame_ = 0;  // 0: no resting frame of its own
};

}  // namespace keyhole

#pragma once
// A scene animation shown once, after the step it marks: once its condition holds, the first visit
// writes its spare flag and plays it; later visits show its end at once. Owned by the display tree.
//
// Params: "when" (flag names that must all be set); "flag" F (its spare flag puzzlesolved<F>);
// "last" L (default: the last frame). Rest form: "rest" R, where the animation stops, and
// "restWhen" (a second condition) that sends it on to L. Late-flag form: "flagAt" K, the frame whose
// arrival writes F (not the start), and where later visits jump to. "hotspots" {"zoom26": [flag
// names], ..}: held parts (a hotspot, a picture) hidden on the last frame once their flags are set.

#include <map>
#include <string>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class OneShotAnim : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  int flag() const { return flag_; }
  bool played() const;

 private:
  void firstFrame();
  void restFrame();
  void lastFrameScript();
  void writeSpareFlag();

  puzzles::FlagCondition when_;
  puzzles::FlagCondition restWhen_;
  std::map<std::string, puzzles::FlagCondition> hotspots_;  // held part -> what spends it
  int flag_ = 0;
  int last_ = 2;
  int rest_ = 0;
  int flagAt_ = 0;
};

}  // namespace keyhole

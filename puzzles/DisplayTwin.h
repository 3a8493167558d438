#pragma once
// Shows one puzzle's state where the puzzle itself is not played: its picture on another view, or
// its solved look with what the solution gives. Takes no input and keeps no state: every showing
// rebuilds the look from the level state store. Frame 1 rests (after the optional before-stage);
// once the puzzle's flag is set it stands on the solved frame, which turns input on and hides what
// has been used up since. Nothing here starts it playing; a level that starts it by name lets it
// run on to the first frame that stops it. Owned by the display tree, made afresh on every visit.
//
// Params: "flag" N (puzzlesolved<N>, required); "solvedFrame" F (default: the last frame);
// "hotspots" {"zoom33": [flag names], ..} held parts hidden on the solved frame once their flags
// are set (taken `object<K>` parts are hidden there always). Before-stage, on frame 1:
// "layout" {"mc.a": [frame of mc.a1, mc.a2, ..], ..} parts (dotted paths + number) sent to fixed
// frames; "hidden" ["mc.t1", ..] moving copies hidden; "slots" [obj_hit of s1, s2, ..] each filled
// slot on its last frame; "stage" flag names that send the clip to frame 2, a resting frame that
// also turns input on when "stageUnblocks" is true.

#include <map>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class DisplayTwin : public Clip {
 public:
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  int solvedFrame() const { return solvedFrame_; }
  bool solved() const;

 private:
  void firstFrame();
  void stageFrame();
  void solvedFrameScript();
  void layOut();

  int flag_ = 0;
  int solvedFrame_ = 1;
  std::map<std::string, puzzles::FlagCondition> hotspots_;
  std::map<std::string, std::vector<int>> layout_;
  std::vector<std::string> hidden_;
  std::vector<int> slots_;
  puzzles::FlagCondition stage_;
  bool stageUnblocks_ = false;
};

}  // namespace keyhole

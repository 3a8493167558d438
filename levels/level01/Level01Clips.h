#pragma once
// Level 1's own scene clips, whose behaviour goes beyond the shared scene-state families: the dirt
// patch of the hall that a shovel or a tap opens (`zm1`), the stone bowl that sends the player back
// to the study (`zm11`), the pot whose skull is picked up from inside it (`zm13`) and the cloth that
// a tap removes for good (`TapAwayCover`). Each rebuilds its look on frame 1 from the level state;
// owned by the display tree (placed on a view, created afresh on every visit). The finale `zm21` is
// an ExitDoor (puzzles/ExitDoor.h) placed with level 1's params.

#include <string>

#include "platform/display/Clip.h"

namespace keyhole::level01 {

// `zm1`. Params: "flag" N (obj_hit<N>, written by the shovel's drop rule), "openWhen" (a flag that
// lets a tap open it at once), "restFrames" R (frame R returns a tap's wobble to rest), "hotspot"
// (the held hotspot) with "hotspotSpentBy" (the flag that spends it). Frame 1 rests, frames 2 to
// R-1 wobble, R+1 to the last frame open.
class OpeningTarget : public Clip {
 public:
  void onCreated() override;

 private:
  void firstFrame();
  void tapFrame();
  void lastFrameScript();

  int flag_ = 0;
  std::string openWhen_;
  int rest_ = 0;
  std::string hotspot_;
  std::string hotspotSpentBy_;
};

// `zm11`. Params: "flag" N (obj_hit<N>), "room" (the view the game clip returns to), "returnFrame"
// (default: the frame before the last). Played from frame 2 by the drop rule.
class ReturningTarget : public Clip {
 public:
  void onCreated() override;

 private:
  int flag_ = 0;
  int returnFrame_ = 0;
  std::string room_;
};

// `zm13`. Params: "flag" N (obj_hit<N>: the stone is in), "takenFlag" M (obj_hit<M>: the content
// was taken), "openFrame" F (the frame that offers the content `mc`), "item" and "object" (what the
// tap picks up, with the flag obj_taken<object>).
class PotContents : public Clip {
 public:
  void onCreated() override;

 private:
  void firstFrame();
  void openFrame();
  void lastFrameScript();

  int flag_ = 0;
  int taken_ = 0;
  int open_ = 0;
  int item_ = 0;
  int object_ = 0;
};

// A cover with its button `btn2`. Params: "flag" N (open<N>). Once tapped it never shows again in
// that game.
class TapAwayCover : public Clip {
 public:
  void onCreated() override;

 private:
  void firstFrame();

  int flag_ = 0;
};

}  // namespace keyhole::level01

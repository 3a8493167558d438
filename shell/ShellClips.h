#pragma once
// The small clip kinds of the shell's scene whose only code is on their own frames: the intro
// animation that reveals the continue button, the level-map button of the host screen and clips
// that rest on their first frame (marks, switches, the percentage bar, page buttons after their
// press animation). Owned by their parent clip.

#include "platform/display/Clip.h"

namespace keyhole {

class ClassRegistry;

namespace shell {

// Plays from its first frame; on frame 101 it stops and shows the shell's continue button.
class IntroAnim : public Clip {
 public:
  static constexpr int kRevealFrame = 101;
  void onCreated() override;
};

// The host screen's level-map button: a release on its child `mc` leaves the hosted level.
class MapButton : public Clip {
 public:
  void onCreated() override;
};

// A clip of several frames that rests on frame 1 (and comes back to rest there after playing).
class StillClip : public Clip {
 public:
  void onCreated() override;
};

// The host screen's percentage bar `loder`: frame N (1 to 100) shows its fill `barfill` N % wide
// and its text `pct` "N%". Rests on the frame it was sent to.
class LoadingBar : public Clip {
 public:
  void onCreated() override;

 private:
  void show(int percent);
};

// Adds Main, the clip kinds above and the panels' classes to the registry the shell's scene binds to.
void addShellClasses(ClassRegistry& classes);

}  // namespace shell
}  // namespace keyhole

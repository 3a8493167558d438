#pragma once
// The end of a level with seeds (a field of the level's definition): once every seed object's
// obj_taken flag is set, the game clip's exit door `door` plays from frame 2 and input stays off
// until the level's end routine. Two moments of the test: when a pick-up's flight lands (levels 4
// and 6), or right after the tap that picks up a seed object (levels 5, 8, 9, 10). The door is
// looked up on the view shown only: where it does not stand, nothing starts (its own first frame
// ends the level on a later view). Plain value, read-only.

#include <string>
#include <vector>

namespace keyhole {

class GameClip;

struct SeedGoal {
  enum class Test { OnLanding, OnTap };

  Test test = Test::OnLanding;
  std::vector<int> objects;  // the seed objects N of obj_taken<N>; empty: the level has no goal
  std::string door = "door";

  bool active() const { return !objects.empty(); }
  bool isSeed(int object) const;
  // Every seed object's flag is set.
  bool reached() const;
  // The test at its moment: when reached and not yet started, the door on the view shown plays
  // from frame 2 and input is held off. True when the door started now.
  bool tryStart(GameClip& game) const;
};

}  // namespace keyhole

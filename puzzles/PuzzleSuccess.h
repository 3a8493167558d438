#pragma once
// The success sequence every puzzle reports through: block input (some families), detach the
// parts, use up the instance's items, set and store `puzzlesolved<N>`, and after the clip's delay
// start its reveal. Read from the clip's params; owned by the puzzle clip (a family with a success
// method of its own uses the steps it needs).
//
// Params: "flag" N (puzzlesolved<N>), "items" [ids used up, in order], "delay" ms (the family's
// default otherwise), and the reveal: "revealFrame" F (default: the frame after the playing
// frame), "revealStop" true to go to F and stop there instead of playing on, or "revealView" a
// view label the game clip goes to instead of any reveal.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyhole {

class Clip;
class DisplayObject;

class PuzzleSuccess {
 public:
  int flag = 0;            // puzzlesolved<flag>; 0: the instance names none (content fault)
  std::vector<int> items;  // item ids passed to visiblefalse, in this order
  double delayMs = 200;
  int revealFrame = 0;  // 0: the frame after the playing frame
  bool revealStop = false;
  std::string revealView;

  // Reads the params above from `clip`; "delay" falls back to `defaultDelayMs` (the family's).
  void read(const Clip& clip, double defaultDelayMs);

  std::string flagName() const { return "puzzlesolved" + std::to_string(flag); }
  bool solved() const;

  // Steps 3 and 4: the items are used up, then the flag is set and written.
  void useItemsAndSetFlag(Clip& clip) const;
  // The same through the game clip held since the visit began, for a step that may run after the
  // clip left the stage (it can no longer find its game clip); without one only the member is set.
  void useItemsAndSetFlag(const std::weak_ptr<DisplayObject>& game) const;

  // Step 5: after the delay the reveal runs, only on a clip still on the stage. When the clip is
  // gone by then and it had blocked input, input is turned back on: nothing else would.
  void revealLater(Clip& clip, std::function<void(Clip&)> reveal, bool blockedInput) const;
};

}  // namespace keyhole

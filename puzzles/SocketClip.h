#pragma once
// The clip of a drop target `zm<N>` that keeps what it received: frame 1 empty, frame L filled.
// The engine's drop rules set its flags and play it (or its slots) from frame 2; on every visit it
// restores itself from the flags, without replaying its middle-frame actions. Owned by the display
// tree.
//
// Forms, by params:
// - single (default): flag obj_hit<N>, N from the instance name (or "hit" N);
// - slots: "slots" [flag numbers of s1 .. s<K>, up to six]: each filled slot shows its own last
//   frame, and all filled show frame L;
// - staged: "stages" [A, B] and "rest" R: the first item rests the clip on R, both show L.
// Common: "last" L (default: the last frame); "actions" [{"frame": F, "start": "zm21"} or
// {"frame": F, "view": "main2"}] run when frame F is reached by playing; "hotspot" a held part hidden
// on L once "hotspotSpentBy" holds; "fullNeeds" further flags the full state waits for (a shelf
// that shows itself open only once what its slots held is taken). Held `object<N>` parts are
// hidden on L once taken.

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class SocketClip : public Clip {
 public:
  static constexpr int kMaxSlots = 6;

  enum class Form { Single, Slots, Staged };

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  Form form() const { return form_; }
  // The obj_hit numbers this socket reads: its own (single), one per slot, or the two stages.
  const std::vector<int>& hitFlags() const { return flags_; }
  int last() const { return last_; }
  int rest() const { return rest_; }
  // Every flag of the socket set.
  bool filled() const;

 private:
  struct Action {
    int frame = 0;
    std::string start;  // a clip of the game clip played from its frame 2
    std::string view;   // or a view the game clip goes to
  };

  void firstFrame();
  void restFrame();
  void lastFrameScript();
  void runActions(int frame);
  void readActions(const std::string& who);

  Form form_ = Form::Single;
  std::vector<int> flags_;
  int last_ = 2;
  int rest_ = 0;
  std::vector<Action> actions_;
  std::string hotspot_;
  puzzles::FlagCondition hotspotSpentBy_;
  puzzles::FlagCondition fullNeeds_;
};

}  // namespace keyhole

// Level 1's view scripts: every room records itself and hides its spent hotspots, every close-up
// sets its back label, records itself, marks its clue and applies its hint rule, and three
// inspection views set a clue mark or a hint rule. The rows are the view tables of Level01Tables;
// the shapes are the engine's.

#include "levels/level01/Level01Game.h"
#include "levels/level01/Level01Tables.h"

namespace keyhole::level01 {

namespace {

// Frames between the last close-up and the first inspection view: they only hide the hint button.
constexpr int kHintOffFrames[] = {58, 59};

}  // namespace

void Level01Game::onCreated() {
  GameClip::onCreated();
  for (const RoomEntry& room : roomEntries()) {
    if (int frame = frameOf(room.label)) addFrameScript(frame, [this, &room] { enterRoom(*this, room); });
  }
  for (const CloseUpEntry& view : closeUpEntries()) {
    if (int frame = frameOf(view.label)) addFrameScript(frame, [this, &view] { enterCloseUp(*this, view); });
  }
  for (const InspectionEntry& view : inspectionEntries()) {
    // The others have no script: the hint button stays as the view before left it.
    if (view.clue.empty() && !view.hasHintRule) continue;
    if (int frame = frameOf(view.label)) addFrameScript(frame, [this, &view] { enterInspection(*this, view); });
  }
  for (int frame : kHintOffFrames) {
    if (frame < totalFrames()) {
      addFrameScript(frame, [this] {
        if (DisplayObject* b = find("hint_btn")) b->visible = false;
      });
    }
  }
}

}  // namespace keyhole::level01

// Level 1's view scripts: every room records itself and hides its spent hotspots, every close-up
// sets its back label, records itself, marks its clue and applies its hint rule, and three
// inspection views set a clue mark or a hint rule. The rows are the view tables of Level01Tables.

#include "levels/level01/Level01Game.h"
#include "levels/level01/Level01Tables.h"
#include "levelstate/Data.h"

namespace keyhole::level01 {

namespace {

// Frames between the last close-up and the first inspection view: they only hide the hint button.
constexpr int kHintOffFrames[] = {58, 59};

}  // namespace

void Level01Game::onCreated() {
  GameClip::onCreated();
  roomScripts();
  closeUpScripts();
  inspectionScripts();
  for (int frame : kHintOffFrames) {
    if (frame <= totalFrames()) addFrameScript(frame, [this] { showHintButton(false); });
  }
}

void Level01Game::recordView(const std::string& label) {
  Data::currentlabel = label;
  sharedobj().set("currentlabel", Data::currentlabel);
}

void Level01Game::hideNamed(const std::string& name) {
  if (DisplayObject* o = find(name)) o->visible = false;
}

void Level01Game::showHintButton(bool show) {
  if (DisplayObject* b = find("hint_btn")) b->visible = show;
}

void Level01Game::roomScripts() {
  for (const RoomTable& room : roomTables()) {
    const int frame = frameOf(room.label);
    if (frame == 0) continue;
    addFrameScript(frame, [this, &room] {
      recordView(room.label);
      // Each line is tested by itself.
      for (const HideRow& row : room.hides) {
        if (!allSet(row.when)) continue;
        for (const std::string& name : row.instances) hideNamed(name);
      }
    });
  }
}

void Level01Game::closeUpScripts() {
  for (const CloseUpTable& view : closeUpTables()) {
    const int frame = frameOf(view.label);
    if (frame == 0) continue;
    addFrameScript(frame, [this, &view] {
      backstr = view.back;
      recordView(view.label);
      if (!view.clue.empty()) writeFlag(view.clue);
      showHintButton(hintShows(view.hintAlways, view.hintShown, view.hintHidden));
    });
  }
}

void Level01Game::inspectionScripts() {
  for (const InspectionTable& view : inspectionTables()) {
    const int frame = frameOf(view.label);
    if (frame == 0) continue;
    // Inspection views record nothing: a continued game resumes where the item was pressed.
    if (view.clue.empty() && !view.hintRule) continue;
    addFrameScript(frame, [this, &view] {
      if (!view.clue.empty()) writeFlag(view.clue);
      if (view.hintRule) showHintButton(hintShows(false, view.hintShown, view.hintHidden));
    });
  }
}

}  // namespace keyhole::level01

/*
 * Applies a level's table rows when a view is entered. Rooms and close-ups first record their
 * label in the level state and the shared object; inspections leave the recorded label as it was.
 * Clue marks are written before the hint rule and the hides are worked out from the flags. Hiding
 * only turns instances off; no step here shows one again except the hint button.
 */
#include "engine/ViewScripts.h"

#include "engine/DropRules.h"
#include "engine/GameClip.h"
#include "engine/ViewNumber.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"

namespace keyhole {

HideRule hotspotSpent(int n, std::vector<std::string> when) {
  return {{"zoom" + std::to_string(n), "zom" + std::to_string(n)}, std::move(when)};
}

// Hiding wins over showing, even for an `always` rule. The empty lists are tested first, so a rule
// with no conditions stays hidden and an empty `hiddenWhen` never hides.
bool HintRule::shows() const {
  bool show = always || (!shownWhen.empty() && allFlagsSet(shownWhen));
  if (show && !hiddenWhen.empty() && allFlagsSet(hiddenWhen)) show = false;
  return show;
}

void recordView(GameClip& game, const std::string& label) {
  Data::currentlabel = label;
  game.sharedobj().set("currentlabel", Data::currentlabel);
}

bool applyHides(GameClip& game, const std::vector<HideRule>& hides, MissingInstance missing) {
  for (const HideRule& rule : hides) {
    // A row without flags hides nothing, rather than counting as fulfilled.
    if (rule.when.empty() || !allFlagsSet(rule.when)) continue;
    for (const std::string& name : rule.instances) {
      if (DisplayObject* o = game.find(name)) {
        o->visible = false;
      } else if (missing == MissingInstance::Stop) {
        // As a script that asks for a child the view lacks: it stops there (a debug trace says so).
        log::debug(game.name() + ": no " + name + " on " + game.currentLabel() + "; the rest of its set-up is skipped");
        // Ends the whole set-up, not just this row: later names and later rows are skipped, while
        // instances already hidden stay hidden.
        return false;
      }
    }
  }
  return true;
}

void hideTakenObjects(GameClip& game) {
  for (const std::shared_ptr<DisplayObject>& child : game.children()) {
    int n = numberAfter(child->name(), "object");
    // The range is tested before the flag is read, so a number outside obj_taken leaves its child
    // as it is.
    if (n >= Data::obj_taken.first() && n <= Data::obj_taken.last() && Data::obj_taken[n]) child->visible = false;
  }
}

void markClue(GameClip& game, const std::string& clue) {
  if (clue.empty()) return;
  if (!Data::hasMember(clue)) {
    log::warn(game.name() + ": no clue mark " + clue + " in the level state");
    return;
  }
  game.writeFlag(clue);
}

void applyHintRule(GameClip& game, const HintRule& hint) {
  if (DisplayObject* button = game.find("hint_btn")) button->visible = hint.shows();
}

void enterRoom(GameClip& game, const RoomEntry& room) {
  recordView(game, room.label);
  applyHides(game, room.hides, room.stopAtMissing ? MissingInstance::Stop : MissingInstance::Skip);
}

void enterCloseUp(GameClip& game, const CloseUpEntry& view) {
  game.backstr = view.back;
  recordView(game, view.label);
  markClue(game, view.clue);
  applyHintRule(game, view.hint);
  applyHides(game, view.hides);
}

void enterInspection(GameClip& game, const InspectionEntry& view) {
  markClue(game, view.clue);
  // Without a hint rule of its own, the view leaves the button's visibility untouched instead of
  // hiding it.
  if (view.hasHintRule) applyHintRule(game, view.hint);
  applyHides(game, view.hides);
}

}  // namespace keyhole

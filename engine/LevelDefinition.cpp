#include "engine/LevelDefinition.h"

#include <set>

#include "engine/GameClip.h"
#include "engine/ViewNumber.h"
#include "platform/timeline/Symbol.h"

namespace keyhole {

LevelTables LevelDefinition::gameTables() const {
  LevelTables t = tables;
  t.level = level;
  t.variant = variant;
  startingStack.fillCountedEntry(t.checkArr);
  return t;
}

namespace {

// The frame of `label`, 0 when the game clip lacks it (a small test scene of the level's classes
// has few views; the content test over every level checks that the real scene has them all).
int frameFor(GameClip& game, const std::string& label) { return game.frameOf(label); }

// The view's own step after `entry`, run when the definition has one for `label`.
template <class Row>
std::function<void()> withStep(GameClip& game, const LevelDefinition& def, const Row& row,
                               void (*enter)(GameClip&, const Row&)) {
  auto step = def.viewSteps.find(row.label);
  const std::function<void(GameClip&)>* own = step == def.viewSteps.end() ? nullptr : &step->second;
  return [&game, &row, enter, own] {
    if (enter) enter(game, row);
    if (own && *own) (*own)(game);
  };
}

}  // namespace

void addViewScripts(GameClip& game, const LevelDefinition& def) {
  // Each view's script, by frame; every view frame also hides the loose objects already taken.
  std::map<int, std::function<void()>> scripts;
  std::set<std::string> scripted;
  for (const RoomEntry& room : def.rooms) {
    if (int frame = frameFor(game, room.label)) scripts[frame] = withStep<RoomEntry>(game, def, room, &enterRoom);
    scripted.insert(room.label);
  }
  for (const CloseUpEntry& view : def.closeUps) {
    if (int frame = frameFor(game, view.label)) scripts[frame] = withStep<CloseUpEntry>(game, def, view, &enterCloseUp);
    scripted.insert(view.label);
  }
  for (const InspectionEntry& view : def.inspections) {
    scripted.insert(view.label);
    // A view with nothing to do has no script of its own: the hint button stays as the view
    // before left it.
    bool idle = view.clue.empty() && !view.hasHintRule && view.hides.empty() && !def.viewSteps.count(view.label);
    if (idle) continue;
    if (int frame = frameFor(game, view.label)) {
      scripts[frame] = withStep<InspectionEntry>(game, def, view, &enterInspection);
    }
  }
  for (const auto& [label, step] : def.viewSteps) {
    if (scripted.count(label) || !step) continue;
    if (int frame = frameFor(game, label)) scripts[frame] = [&game, &step = step] { step(game); };
  }
  for (int frame : def.hintOffFrames) {
    if (frame >= 1 && frame < game.totalFrames() && !scripts.count(frame)) {  // never the last frame, "end"
      scripts[frame] = [&game] {
        if (DisplayObject* b = game.find("hint_btn")) b->visible = false;
      };
    }
  }
  if (const SymbolDef* symbol = game.symbol()) {
    for (const auto& [label, frame] : symbol->labels) {
      if (isRoomLabel(label) || isCloseUpLabel(label) || isInspectionLabel(label)) scripts.try_emplace(frame);
    }
  }
  for (auto& [frame, script] : scripts) {
    game.addFrameScript(frame, [&game, script = std::move(script)] {
      hideTakenObjects(game);
      if (script) script();
    });
  }
}

}  // namespace keyhole

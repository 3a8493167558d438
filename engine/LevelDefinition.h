#pragma once
// Everything a level is, apart from its scene: number and state form, its tables, its drop chain,
// the rows of its view scripts, drag options, optional hooks and its own clip classes. The game
// clip builds its navigator, dragger and view scripts from it, so a level is a definition plus a
// scene; a level subclasses GameClip only for a step no field here expresses. Each level builds
// one (levels/levelNN/LevelNNDefinition.cpp) and shares it, read-only, with every game clip made
// from its scene. New options go here as fields with defaults that keep today's behaviour.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Dragger.h"
#include "engine/DropRules.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/SeedGoal.h"
#include "engine/StartingStack.h"
#include "engine/ViewScripts.h"
#include "levelstate/DataVariant.h"
#include "platform/timeline/ClassRegistry.h"

namespace keyhole {

class GameClip;
class InventorySlot;

// The level's own steps at the engine's hook points; each may be empty (the engine does nothing
// more there). See the matching virtuals of GameClip.
struct LevelHooks {
  std::function<void(GameClip&)> grantStartingStack;
  std::function<void(GameClip&, InventorySlot&)> restoredSlot;
  std::function<void(GameClip&, int item, InventorySlot* slot, bool newSlot)> pickupLanded;
  std::function<void(GameClip&, InventorySlot&)> slotOver;
  std::function<void(GameClip&, InventorySlot&)> slotOut;
};

struct LevelDefinition {
  int level = 1;                         // the store is "escape<level>"; the package's number
  DataVariant variant = DataVariant::A;  // the form of the level state store
  // Item names, counted items and inspection views (its level and variant follow the two above).
  LevelTables tables;
  NavigationTables navigation;
  // The drop chain, made afresh for every game (its group rules hold per-game timers).
  std::function<DropTable()> drops;
  DragOptions drag;
  // Item names show while the pointer is over a slot (and hide when it leaves), not on a press.
  bool namesOnHover = false;

  // View scripts: a row per view, in any order; a label the scene lacks is skipped.
  std::vector<RoomEntry> rooms;
  std::vector<CloseUpEntry> closeUps;
  std::vector<InspectionEntry> inspections;
  // Frames (numbers) whose script only hides the hint button.
  std::vector<int> hintOffFrames;
  // A level's own step on entering a view, after its row's (or alone when the view has no row).
  std::map<std::string, std::function<void(GameClip&)>> viewSteps;

  // The seeds a new game starts with, and the goal that ends the level once every seed object is
  // taken (both inactive by default).
  StartingStack startingStack;
  SeedGoal seedGoal;

  LevelHooks hooks;

  // The scene's class of the game clip `gameMc`, and, when the level needs a GameClip subclass,
  // the factory that makes it (given this definition); empty makes a plain GameClip.
  std::string gameClass;
  std::function<std::shared_ptr<GameClip>(std::shared_ptr<const LevelDefinition>)> makeGame;
  // The level's own clip classes (the engine's, the chrome's and the puzzle families' are added).
  std::function<void(ClassRegistry&)> classes;

  // The tables with this definition's level and variant.
  LevelTables gameTables() const;
};

// The scripts of every view row of `definition` on `game` (called from GameClip::onCreated).
void addViewScripts(GameClip& game, const LevelDefinition& definition);

}  // namespace keyhole

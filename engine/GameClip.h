#pragma once
// The game clip `gameMc`: the level engine every level package carries under its LevelRoot. Its
// title ("start") offers play and continue, its set-up frame ("game") starts the one-second play
// timer, its views are driven by input, and its "end" frame resets the level. Made from a level's
// LevelDefinition, it builds its view scripts, navigator and dragger from it; a level derives its
// own class only for a step the definition cannot express (overriding a hook or makeNavigator /
// makeDragger). The navigator, the dragger and the inventory keep their own state (the drag under
// way is the dragger's, the inspection view's is ExaminedItem's); the game clip keeps the operations
// levels and clips call and the play's time, score and sound switches. The LevelTables
// constructor makes a game clip with no rules (engine tests).
// Owned by the display tree (a child of the level root).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ExaminedItem.h"
#include "engine/Inventory.h"
#include "engine/ItemDragger.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelStore.h"
#include "engine/LevelTables.h"
#include "engine/PendingWrites.h"
#include "engine/ViewNavigator.h"
#include "platform/audio/Audio.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"

namespace keyhole {

class LevelRoot;
class ShellServices;
class Stage;

class GameClip : public Clip {
 public:
  static constexpr double kEffectVolume = 0.2;
  static constexpr int kHintPrice = 15;
  static constexpr double kStartDelayMs = 1;
  static constexpr double kTimerMs = 1000;

  explicit GameClip(LevelTables tables);
  explicit GameClip(std::shared_ptr<const LevelDefinition> definition);
  ~GameClip() override;

  // Registers the title, set-up and end scripts and the definition's view scripts. A level's own
  // class calls this first, then adds its further scripts.
  void onCreated() override;

  const LevelTables& tables() const { return tables_; }
  // The level's definition; null for a game clip made from bare tables.
  const LevelDefinition* definition() const { return definition_.get(); }
  int level() const { return tables_.level; }

  // --- links ---
  LevelRoot* root() const;           // the level root above this clip, null when none
  ShellServices* theParent() const;  // the root's shell link; null when run without a shell
  // The game clip a clip placed anywhere inside it belongs to (its nearest GameClip ancestor).
  static GameClip* of(const DisplayObject* inside);

  // --- the level store (`sharedobj`) ---
  LevelStore& sharedobj() { return store_; }
  const LevelStore& sharedobj() const { return store_; }
  // Data member `name` true, then its store key (the two steps of every flag write).
  void writeFlag(std::string_view name) { store_.writeFlag(name); }
  void sharedfun();
  // Writes earned but made later (delayed successes, slot group completions); see PendingWrites.
  PendingWrites& pendingWrites() { return pending_; }

  // --- title and lifecycle ---
  void playfun();
  void playfun1();
  void continuefun();
  void ostrelClick();
  void startfun();
  void timerFun();
  void removel();
  void removel1() { removel(); }
  // The score of a game of `seconds`: the whole part of 150 x 10000 / seconds; 0 for 0 seconds.
  static std::int64_t scoreFor(std::int64_t seconds);
  bool timerRunning() const;

  // --- inventory (see Inventory; the game clip keeps the operations levels and clips call) ---
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  bool clickFunction(int item, const std::string& flag) { return inventory_.clickFunction(item, flag); }
  int getspace(int item) const { return inventory_.getspace(item); }
  void asign(int item, int object, int count = 1) { inventory_.asign(item, object, count); }
  // Every unit of `item` leaves the inventory (a drag of it ends); nothing when none is held.
  void visiblefalse(int item);
  void visibletrue(int item) { inventory_.visibletrue(item); }

  // --- hints, pause and sound ---
  void hintviewfun();
  void hintok_btfun1();
  void movefun39();
  void pause_fun();
  void mute_fun();
  void sound_fun();
  void playsound(const std::string& name);
  bool paused() const;  // the pause layer shows

  // --- navigation, drags and the inspection view ---
  // The stage's click goes to the navigator, a press on a slot, the release and the pointer
  // leaving the stage to the dragger (each made when play starts; null before, or without a
  // definition). The dragger holds the drag under way.
  ViewNavigator* navigator() const { return navigator_.get(); }
  ItemDragger* dragger() const { return dragger_.get(); }
  ExaminedItem& examined() { return examined_; }
  const ExaminedItem& examined() const { return examined_; }

  std::string backstr;                     // where `backbtn` returns to (close-up views set it)
  std::int64_t timeCount = 0;              // seconds played (not while paused)
  std::int64_t gameScore = 0;              // the score stored when the level ends
  bool pausemusic = false;                 // the level's own effects switch is off
  ChannelId subSoundChannel = kNoChannel;  // the effect started last

  // A picture of `item` from the library clip "tweenMc" (its frame K is item K); null when the
  // content has no such clip. The pick-up flight and drags use it.
  std::shared_ptr<Clip> makeItemPicture(int item) const;
  // The pointer's place in this clip's space.
  Point pointerHere() const;
  // A named child clip of this clip (null when absent).
  Clip* childClip(const std::string& name) const;
  TextField* childText(const std::string& name) const;

 protected:
  // --- level hooks --- (by default the definition's LevelHooks, when it has them)
  // After the thirty slots of a new game are built: the definition's starting stack, then its hook.
  virtual void grantStartingStack();
  // For each slot a continued game restored: the starting stack's marker, then the hook.
  virtual void restoredSlot(InventorySlot& slot);
  // When a picked-up item's picture has reached its slot: the stack's marker on a new seed slot and
  // the landing form of the seed goal, then the hook.
  virtual void pickupLanded(int item, InventorySlot* slot, bool newSlot);
  // Pointer over a slot and leaving it (`zoomin`, `zoomout`): the hover names of a definition with
  // namesOnHover, then the level's hooks.
  virtual void slotOver(InventorySlot& slot);
  virtual void slotOut(InventorySlot& slot);
  // The level's navigation and drops, from the definition; none without one (taps and drags then
  // do nothing).
  virtual std::unique_ptr<ViewNavigator> makeNavigator();
  virtual std::unique_ptr<ItemDragger> makeDragger();

 private:
  friend class Inventory;

  // A room or close-up label this clip has: where a continued game may resume.
  bool isResumableView(const std::string& label) const;
  // `downbtn`, `upbtn`: on the game clip or inside `inventory_mc`.
  DisplayObject* pageButton(const std::string& name) const;
  // The stage this clip is on, else the runtime's (the handlers of play live there).
  Stage* anyStage() const;
  void stopTimer();

  void titleFrame();
  void setupFrame();
  void endFrame();
  void newGame();
  void showHint(const std::string& label);
  void offerHint();
  void armHintClose();

  std::shared_ptr<const LevelDefinition> definition_;
  LevelTables tables_;
  LevelStore store_;
  PendingWrites pending_;
  Inventory inventory_;
  std::unique_ptr<ViewNavigator> navigator_;
  std::unique_ptr<ItemDragger> dragger_;
  ExaminedItem examined_;
  Scheduler::Id timer_ = 0;
  std::string min_;  // the two parts of the time display
  std::string sec_;
  std::string fullName_;  // the view whose hint was asked for last
  int lastName_ = 0;      // its view number
};

}  // namespace keyhole

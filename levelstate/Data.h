#pragma once
// Data: the level state store, one class of static members per level package (each package links
// its own copy, so every load starts fresh and the store dies with the package). Holds what play
// has done in the hosted level (puzzles solved, objects taken, targets filled, views seen, openers
// opened, hints paid, puzzle layouts, the view to resume) and the switch that blocks input to the
// game clip while an animation runs. Never instantiated; nothing here writes the level's store:
// whoever sets a member mirrors it into "escape<N>" under the member's own name.
//
// Members are reached directly (Data::obj_taken[12] is obj_taken12, Data::Clue_saw[7] is
// Clue7_saw, Data::storearrN[13] is storearr13, Data::storearr is the unnumbered array) or by the
// composed name as a text (Data::flag("obj_taken", 12), Data::flag("obj_taken12")). A number or
// name the level's form does not hold reads false and writes nothing; see UnknownMember.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelstate/DataVariant.h"
#include "levelstate/FlagFamily.h"
#include "levelstate/LayoutFamily.h"
#include "platform/store/Value.h"

namespace keyhole {

class Clip;

class Data {
 public:
  Data() = delete;

  // --- members, in their declared order ---

  // The game clip; the title frame sets it before anything can block input. Not owned.
  static std::weak_ptr<Clip> stageIns;
  // Whole number held by forms B and D; no level uses it and resets leaves it alone.
  static int loadVar;
  // Label of the last room or close-up shown ("main<K>", "zoom<K>"), gone to when play starts.
  static std::string currentlabel;
  static int charVar;
  static std::string charName;
  // Whole number held by forms B and D only (by name); restored and reset, otherwise unused.
  static int coincollect;
  static FlagFamily puzzlesolved;  // puzzlesolved1 .. 30
  static FlagFamily obj_taken;     // obj_taken1 .. 65
  static FlagFamily obj_hit;       // obj_hit1 .. 65
  static FlagFamily Clue_saw;      // Clue1_saw .. Clue30_saw (A, D) or .. Clue25_saw (B, C)
  static FlagFamily open;          // open1 .. 40
  static FlagFamily swapvar;       // swapvar1 .. 10
  static LayoutArray storearr;     // the unnumbered layout array
  static LayoutFamily storearrN;   // storearr1 .. 20
  static FlagFamily zoomhint;      // zoomhint1 .. 50

  // --- the three operations of the store ---

  // Back to the start of a new game: currentlabel "main1"; every flag of puzzlesolved, obj_taken,
  // obj_hit, Clue_saw, open and zoomhint false; swapvar1 (only) false; every layout array replaced
  // by a fresh one; charVar 0, charName "", coincollect 0; the input hold released. Leaves stageIns, loadVar and
  // swapvar2 to swapvar10 as they are, and writes nothing to the level's store.
  static void resets();
  // Input to the game clip and everything inside it off / on. A plain switch, not a counter: one
  // enabletrue undoes any number of enablefalse. Without a game clip both do nothing.
  static void enablefalse();
  static void enabletrue();
  // The end of a level has begun (a seed goal's door plays): input goes off and every enabletrue
  // is ignored until the hold is released (the level's end routine), so nothing can leave the
  // view the end plays on. resets and configure release it too.
  static void holdInputOff();
  static void releaseInputHold();
  static bool inputHeldOff();

  // --- load ---

  // Puts every member, stageIns and loadVar included, to its load-time value in the given form.
  // The level's root calls it once when the package is loaded, before the title frame runs (with
  // dataVariantForLevel(level) for the app's own levels). Until then the store is in form A.
  static void configure(DataVariant variant);
  // configure with the form of one of the app's own levels (1 to 10); false, and nothing changed,
  // for any other number (a fetched level names its form itself).
  static bool configureForLevel(int level);
  static DataVariant variant();
  static const DataVariantInfo& info() { return dataVariantInfo(variant()); }
  // The title frame's stageIns = the game clip (the clip must be owned by the display tree).
  static void setStageIns(Clip& gameClip);

  // --- composed names, for game code: an unknown name fails loudly (UnknownMember) ---

  // A flag by family prefix and number: flag("obj_taken", 12), flag("Clue", 7) for Clue7_saw.
  static bool flag(std::string_view prefix, int n);
  static void setFlag(std::string_view prefix, int n, bool value);
  // A flag by its whole name: flag("obj_taken12"), flag("Clue7_saw").
  static bool flag(std::string_view name);
  static void setFlag(std::string_view name, bool value);
  // A layout array by its whole name: "storearr" or "storearr1" .. "storearr20".
  static LayoutArray& layout(std::string_view name);

  // --- any member by name, for the restore and the play-script runner ---

  // Whether the form holds a member of that name (flags, texts, whole numbers, arrays; stageIns is
  // a reference, not a value, and is not reachable by name). Quiet.
  static bool hasMember(std::string_view name);
  // The member's value: a flag as a Boolean, a whole number as a number, a text as a string, an
  // array as a list. Quiet: nothing when the form has no such member.
  static std::optional<Value> get(std::string_view name);
  // Sets the member from a stored value of its kind (a whole number from a finite number within
  // 32 bits, truncated). An unknown name fails loudly; a value of the wrong kind changes nothing,
  // is logged and gives false.
  static bool set(std::string_view name, const Value& value);
  // The value as a play script spells it: true/false, the whole number, the text as is, a list in
  // its one-line form. Quiet: nothing when the form has no such member.
  static std::optional<std::string> describe(std::string_view name);
  // Every member name of the form, in declared order.
  static std::vector<std::string> memberNames();
};

}  // namespace keyhole

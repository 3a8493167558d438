#pragma once
// The shared steps of a level's view entry scripts: recording the view to resume, hiding spent
// hotspots by flag tables, clue marks and hint rules, and the three general shapes (room,
// close-up, inspection view) built from them. Plain data rows plus functions a level's view
// scripts call on its game clip; nothing here is owned beyond the caller's tables.

#include <string>
#include <vector>

namespace keyhole {

class GameClip;

// Instances of the view that hide once every flag of `when` is set (an empty list: never).
struct HideRule {
  std::vector<std::string> instances;
  std::vector<std::string> when;
};

// Hotspot N: `zoom<N>` together with its highlight `zom<N>`, hidden once every flag of `when` is set.
HideRule hotspotSpent(int n, std::vector<std::string> when);

// The hint button of a view: hidden, shown when `always` or every flag of `shownWhen` holds (an
// empty list never shows it), hidden again once every flag of `hiddenWhen` is set.
struct HintRule {
  bool always = false;
  std::vector<std::string> shownWhen;
  std::vector<std::string> hiddenWhen;

  bool shows() const;
};

struct RoomEntry {
  std::string label;
  std::vector<HideRule> hides;
  // A rule whose flags hold but one of whose instances the room lacks ends the room's set-up
  // there: that rule and the rules after it hide nothing more (by default such an instance is
  // skipped and the set-up goes on).
  bool stopAtMissing = false;
};

struct CloseUpEntry {
  std::string label;
  std::string back;  // where `backbtn` returns to
  std::string clue;  // clue mark set on entry ("Clue<N>_saw"), "" for none
  HintRule hint;     // a view without a puzzle keeps the default: the button stays hidden
  std::vector<HideRule> hides;
};

struct InspectionEntry {
  std::string label;
  std::string clue;          // "" for none
  bool hasHintRule = false;  // without one the hint button stays as the view before left it
  HintRule hint;
  std::vector<HideRule> hides;
};

// `Data::currentlabel` = label, stored under "currentlabel".
void recordView(GameClip& game, const std::string& label);
// What applyHides does with an instance the view lacks.
enum class MissingInstance { Skip, Stop };
// Hides each rule's instances (children of the game clip) when its flags hold, in order; an
// instance the view lacks is skipped, or with Stop ends the hiding at that rule (what earlier
// rules and that rule's earlier instances hid stays hidden). Returns false when it stopped.
bool applyHides(GameClip& game, const std::vector<HideRule>& hides, MissingInstance missing = MissingInstance::Skip);
// Hides every loose object `object<N>` of the view shown (a child of the game clip) whose
// obj_taken<N> is set, so that a continued game never offers an object twice. Every view frame
// runs it first.
void hideTakenObjects(GameClip& game);
// The flag set, then stored (a name the level state lacks is skipped with a warning).
void markClue(GameClip& game, const std::string& clue);
// Applies the rule to `hint_btn`.
void applyHintRule(GameClip& game, const HintRule& hint);

// A room: records itself, then hides what is spent (up to a missing instance when the row says
// so). Touches neither the hint button nor `backstr`.
void enterRoom(GameClip& game, const RoomEntry& room);
// A close-up: `backstr`, records itself, its clue mark, its hint rule, then what is spent.
void enterCloseUp(GameClip& game, const CloseUpEntry& view);
// An inspection view: records nothing; its clue mark and hint rule where it has them.
void enterInspection(GameClip& game, const InspectionEntry& view);

}  // namespace keyhole

#pragma once
// Level 1's tables: item names, counted items, inspection views, the pick-up ranges, the close
// rules of inspection views and the view tables (what each room hides, what each close-up records
// and how its hint button shows). Pure data, built once per game clip; the game clip hands them to
// the engine and its view scripts read them. Owned by the caller.

#include <string>
#include <vector>

#include "engine/LevelTables.h"

namespace keyhole::level01 {

inline constexpr int kLevel = 1;
inline constexpr int kItemNames = 30;   // str_name: "" at 0, items 1 to 28, "" at 29
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50

// Frames of the game clip (the engine only goes to labels; the scene file carries these).
inline constexpr int kFirstRoomFrame = 3;     // "main1"
inline constexpr int kFirstCloseUpFrame = 16;  // "zoom1"
inline constexpr int kFirstInspectionFrame = 60;  // "iner1"
inline constexpr int kEndFrame = 75;
inline constexpr int kRooms = 10;
inline constexpr int kCloseUps = 42;
inline constexpr int kInspections = 13;

// Engine tables: level, state form, str_name, checkArr and the inspection table.
LevelTables makeTables();

// Objects K1..K2 give one item (the others give the item of their own number).
struct PickupRange {
  int first;
  int last;
  int item;
};
const std::vector<PickupRange>& pickupRanges();
// The item a tapped `object<K>` gives.
int itemForObject(int object);

// Closing an inspection view while it examines `item` and every flag is set: the item leaves.
struct CloseRow {
  int item;
  std::vector<std::string> flags;
};
const std::vector<CloseRow>& closeRows();

// One line of a room's table: `instances` hide once every flag of `when` is set.
struct HideRow {
  std::vector<std::string> instances;
  std::vector<std::string> when;
};
struct RoomTable {
  std::string label;
  std::vector<HideRow> hides;
};
// "main1" to "main10", in order; rooms 6 to 10 hide nothing.
const std::vector<RoomTable>& roomTables();

// A close-up's entry: back label, clue mark ("" for none) and hint rule. The hint button shows
// when `hintShown` holds (`hintAlways`, or every flag of the list; an empty list with
// `hintAlways` false never shows it) and hides again once every flag of `hintHidden` is set.
struct CloseUpTable {
  std::string label;
  std::string back;
  std::string clue;
  bool hintAlways = false;
  std::vector<std::string> hintShown;
  std::vector<std::string> hintHidden;
};
// "zoom1" to "zoom42", in order.
const std::vector<CloseUpTable>& closeUpTables();

// Inspection views: label, the item examined, the clue mark it sets ("" for none), and whether it
// applies a hint rule (then `hintShown`/`hintHidden` as for close-ups).
struct InspectionTable {
  std::string label;
  int item = 0;
  std::string clue;
  bool hintRule = false;
  std::vector<std::string> hintShown;
  std::vector<std::string> hintHidden;
};
// "iner1" to "iner13", in order.
const std::vector<InspectionTable>& inspectionTables();

// Whether every flag of `flags` is set in the level state (an empty list holds).
bool allSet(const std::vector<std::string>& flags);

// Whether the hint button ends up shown by a hint rule, evaluated now.
bool hintShows(bool always, const std::vector<std::string>& shown, const std::vector<std::string>& hidden);

}  // namespace keyhole::level01

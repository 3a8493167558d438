#pragma once
// The params a family accepts, key by key, checked when the scene file is loaded: a family lists
// its keys with what each may hold, and the check names every unknown (misspelt) key and every
// value of the wrong kind. Shared parts (PuzzleSuccess, PaidSkip, PuzzleClip) are key lists of their
// own that a family joins with `with`. Value type; registrations copy it into their check.
// Keys starting with "_" are comments, as everywhere in a scene file.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/timeline/ClassRegistry.h"

namespace keyhole::puzzles {

enum class ParamKind {
  Whole,        // a whole number
  Positive,     // a whole number from 1 (a frame, a count)
  NonNegative,  // a number from 0 (a delay in ms)
  Bool,
  String,
  Strings,     // a list of strings
  Positives,   // a list of whole numbers from 1 (frames, item ids)
  PuzzleFlag,  // N of puzzlesolved<N>
  OpenFlag,    // N of open<N>
  ObjHit,      // N of obj_hit<N>
  ObjHits,     // a list of obj_hit numbers
  ObjTakens,   // a list of obj_taken numbers
  FlagName,    // one whole flag name of the level state store ("obj_taken12")
  Flags,       // one flag name or a list of them
};

class ParamKeys {
 public:
  // A check of one value: an error text, or nothing when the value is fine.
  using ValueCheck = std::function<std::optional<std::string>(const nlohmann::json&)>;
  // A check of the whole params object (rules that tie several keys together).
  using WholeCheck = std::function<std::vector<std::string>(const nlohmann::json&)>;

  ParamKeys& key(const std::string& name, ParamKind kind);
  ParamKeys& key(const std::string& name, ValueCheck check);
  // One of the given strings.
  ParamKeys& oneOf(const std::string& name, std::vector<std::string> values);
  ParamKeys& require(const std::string& name);
  ParamKeys& whole(WholeCheck check);
  ParamKeys& with(const ParamKeys& other);

  std::vector<std::string> check(const nlohmann::json& params) const;
  ClassRegistry::ParamCheck checker() const;

  bool knows(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    ValueCheck check;
  };
  std::vector<Entry> keys_;
  std::vector<std::string> required_;
  std::vector<WholeCheck> wholes_;
};

// The value check of a kind (for nested checks).
ParamKeys::ValueCheck kindCheck(ParamKind kind);

// The check of a map of held part names to flag names ({"zoom26": ["obj_taken21"]}): the parts a
// clip hides once their flags are set.
ParamKeys::ValueCheck partFlagsCheck();

// The keys every puzzle success reads: "flag" (required by the puzzle families), "items", "delay",
// "revealFrame", "revealStop", "revealView".
ParamKeys puzzleSuccessParams();
// The skip button's: "skipPrerequisites", "skipSound", "skipLanguage".
ParamKeys paidSkipParams();
// PuzzleClip's: the two above plus "opener", "playingFrame", "prerequisites", "hotspot",
// "hotspotSpentBy"; "flag" required.
ParamKeys puzzleClipParams();

}  // namespace keyhole::puzzles

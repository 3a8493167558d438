#pragma once
// A static check of one placement's params for a puzzle family: unknown (misspelt) keys and values
// of the wrong kind or out of range, one line per fault, before any clip is made. The families of
// the later levels (ShapeStencil, PathConnect, DragJigsaw, LampSelector) each give a
// `checkParams(params)` built on it, in the form the class registry's load-time check takes
// (params in, fault lines out). Value type, used and dropped within one check.

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace keyhole::puzzles {

class FamilyParamCheck {
 public:
  explicit FamilyParamCheck(const nlohmann::json& params);

  // Keys of the shared puzzle life (PuzzleClip, PuzzleSuccess, PaidSkip) checked by kind; "flag"
  // must name a puzzlesolved flag.
  FamilyParamCheck& puzzleClipKeys();
  // Keys of the shared puzzle life that this family has no use for: present, each is a fault.
  FamilyParamCheck& notUsed(std::initializer_list<const char*> keys);
  // Declares keys the family reads without checking their value here (checked by its rules).
  FamilyParamCheck& known(std::initializer_list<const char*> keys);

  // Each declares the key and, when it is present, checks its value.
  FamilyParamCheck& positive(const char* key, int max = 0);   // a whole number 1 .. max (0: no cap)
  FamilyParamCheck& positives(const char* key);               // a list of them
  FamilyParamCheck& nonNegative(const char* key);             // a number from 0 (ms)
  FamilyParamCheck& boolean(const char* key);
  FamilyParamCheck& text(const char* key);
  FamilyParamCheck& flagNames(const char* key);               // one flag name or a list of them
  FamilyParamCheck& require(const char* key);

  // Adds a fault found by the family's own rules.
  FamilyParamCheck& fault(const std::string& line);

  // Every fault so far, unknown keys last (keys starting with "_" are comments).
  std::vector<std::string> faults() const;

 private:
  const nlohmann::json* value(const char* key);

  const nlohmann::json& params_;
  std::vector<std::string> known_;
  std::vector<std::string> faults_;
};

// Whether a json value is a whole number (an integer, or a number with no fraction).
bool isWhole(const nlohmann::json& v);

}  // namespace keyhole::puzzles

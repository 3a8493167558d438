#pragma once
// The sequence a TapSequence checks presses against, and the step counter `cont` of one visit.
// Pure rules with no display: the clip feeds it button numbers and acts on the outcome. Value
// types, owned by the TapSequence clip that read them from its params.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyhole::puzzles {

// One entry of a step table: `count` consecutive steps, each accepting any button from `from` to
// `to` (a single-button step has from == to and count 1).
struct TapStepEntry {
  int from = 0;
  int to = 0;
  int count = 1;
};

class TapSequenceRules {
 public:
  enum class Form { StepTable, InOrder };

  // Step-table form from a list of entries. The prerequisite guards the steps of the first entry.
  static TapSequenceRules stepTable(std::vector<TapStepEntry> entries);
  // In-order form over `steps` buttons: step k accepts button k; the prerequisite guards every step.
  static TapSequenceRules inOrder(int steps);

  // Reads params "form" ("table", the default, or "inorder") and "steps": for the table, a list
  // whose items are a button number (one step) or {"from": a, "to": b, "count": n} (a group of n
  // steps); for the in-order form, the number of steps. Throws std::invalid_argument naming what
  // is wrong.
  static TapSequenceRules read(const nlohmann::json& params);

  Form form() const { return form_; }
  int steps() const { return steps_; }

  // Whether a press of `button` matches step `step` (1-based), given whether the prerequisite
  // holds now. A step number outside 1..steps() matches nothing.
  bool matches(int step, int button, bool prerequisiteHolds) const;

 private:
  Form form_ = Form::StepTable;
  std::vector<TapStepEntry> entries_;
  int steps_ = 0;
};

// The step counter of one visit (`cont`, the step due next, 1 .. steps + 1).
class TapSequenceCounter {
 public:
  enum class Outcome { Advanced, Reset, Solved };

  explicit TapSequenceCounter(const TapSequenceRules& rules) : rules_(&rules) {}

  int cont() const { return cont_; }
  void restart() { cont_ = 1; }

  // One press. A mismatch sets `cont` back to 1 and never counts as step 1 of a new attempt.
  // Once solved, further presses change nothing and report Solved again.
  Outcome press(int button, bool prerequisiteHolds);

 private:
  const TapSequenceRules* rules_;
  int cont_ = 1;
};

}  // namespace keyhole::puzzles

/*
 * Turns the steps param into a checked rule set and judges single presses against it. Both
 * factories refuse an empty sequence, so a rule set built here has at least one step. The counter
 * holds the only changing state, the step due next, and asks matches about each press.
 */
#include "puzzles/TapSequenceRules.h"

#include <stdexcept>

namespace keyhole::puzzles {

namespace {

// Accepts a float with no fraction, so 3.0 passes as 3 while 2.5 throws. Zero and negative numbers
// throw as well.
int wholeNumber(const nlohmann::json& v, const char* what) {
  if (!v.is_number_integer() && !(v.is_number() && v.get<double>() == static_cast<int>(v.get<double>()))) {
    throw std::invalid_argument(std::string("steps: ") + what + " must be a whole number, not " + v.dump());
  }
  int n = static_cast<int>(v.get<double>());
  if (n < 1) throw std::invalid_argument(std::string("steps: ") + what + " must be 1 or more, not " + v.dump());
  return n;
}

}  // namespace

TapSequenceRules TapSequenceRules::stepTable(std::vector<TapStepEntry> entries) {
  TapSequenceRules r;
  r.form_ = Form::StepTable;
  for (const TapStepEntry& e : entries) {
    if (e.from < 1 || e.to < e.from || e.count < 1) throw std::invalid_argument("steps: an entry has no buttons");
    // The length is the sum of the counts, not the number of entries: a single button followed by
    // a group with count 2 makes 3 steps.
    r.steps_ += e.count;
  }
  if (r.steps_ == 0) throw std::invalid_argument("steps: the table is empty");
  r.entries_ = std::move(entries);
  return r;
}

TapSequenceRules TapSequenceRules::inOrder(int steps) {
  if (steps < 1) throw std::invalid_argument("steps: the in-order form needs 1 step or more");
  TapSequenceRules r;
  r.form_ = Form::InOrder;
  r.steps_ = steps;
  return r;
}

TapSequenceRules TapSequenceRules::read(const nlohmann::json& params) {
  std::string form = params.value("form", std::string("table"));
  auto it = params.find("steps");
  // Checked before the form, so params lacking steps get this message even when the form is wrong
  // too.
  if (it == params.end()) throw std::invalid_argument("steps are missing");
  if (form == "inorder") return inOrder(wholeNumber(*it, "the step count"));
  if (form != "table") throw std::invalid_argument("form must be \"table\" or \"inorder\", not \"" + form + "\"");
  if (!it->is_array()) throw std::invalid_argument("steps must be a list, not " + it->dump());
  std::vector<TapStepEntry> entries;
  for (const auto& v : *it) {
    TapStepEntry e;
    if (v.is_object()) {
      if (!v.contains("from") || !v.contains("to")) {
        throw std::invalid_argument("steps: a group needs from and to: " + v.dump());
      }
      e.from = wholeNumber(v["from"], "from");
      e.to = wholeNumber(v["to"], "to");
      e.count = v.contains("count") ? wholeNumber(v["count"], "count") : 1;
      if (e.to < e.from) throw std::invalid_argument("steps: a group runs backwards: " + v.dump());
    } else {
      e.from = e.to = wholeNumber(v, "a button");
    }
    entries.push_back(e);
  }
  return stepTable(std::move(entries));
}

bool TapSequenceRules::matches(int step, int button, bool prerequisiteHolds) const {
  if (step < 1 || step > steps_) return false;
  if (form_ == Form::InOrder) return button == step && prerequisiteHolds;
  int first = 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TapStepEntry& e = entries_[i];
    // Entry i covers steps first to first + count - 1. For [3, {from 1, to 4, count 2}], step 2
    // fails 2 < 2 at the first entry, first becomes 2, and 2 < 4 picks the group, so buttons 1 to
    // 4 match.
    if (step < first + e.count) {
      // Only the first entry asks for the prerequisite; once past it, the sequence goes on even if
      // the prerequisite no longer holds.
      if (i == 0 && !prerequisiteHolds) return false;
      return button >= e.from && button <= e.to;
    }
    first += e.count;
  }
  return false;
}

TapSequenceCounter::Outcome TapSequenceCounter::press(int button, bool prerequisiteHolds) {
  // After a solve cont_ stays at steps + 1. Without this test a further press would match nothing
  // and reset the counter.
  if (cont_ > rules_->steps()) return Outcome::Solved;
  if (!rules_->matches(cont_, button, prerequisiteHolds)) {
    cont_ = 1;
    return Outcome::Reset;
  }
  ++cont_;
  // With 3 steps the third match makes cont_ 4, which is past the end and so solved.
  return cont_ > rules_->steps() ? Outcome::Solved : Outcome::Advanced;
}

}  // namespace keyhole::puzzles

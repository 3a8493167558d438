#pragma once
// Readers for the numbers and tables in a puzzle family's params, for the rules files (spread
// grid, track slider, path maze, drag slider, Latin square): each throws std::invalid_argument
// naming the key and what is wrong, so the clip can log one line and take no input, and a load-time
// check can report the same text. Free functions; they own nothing.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace keyhole::puzzles {

// v as a whole number from `min` to `max`; `what` names it in the error.
int wholeIn(const nlohmann::json& v, const std::string& what, int min, int max);

// params[key] as a whole number from `min` to `max`; `fallback` when the key is absent.
int wholeParamIn(const nlohmann::json& params, const std::string& key, int fallback, int min, int max);

// params[key] as a list of whole numbers from `min` to `max` (empty allowed only when
// `allowEmpty`); absent is an error.
std::vector<int> wholeListIn(const nlohmann::json& params, const std::string& key, int min, int max,
                             bool allowEmpty = false);

// params[key] as a number (a delay, a coordinate); `fallback` when absent.
double numberParam(const nlohmann::json& params, const std::string& key, double fallback);

// The keys every puzzle clip reads (PuzzleClip, PuzzleSuccess, PaidSkip).
const std::vector<std::string>& puzzleClipKeys();

// The load-time check of a puzzle family's params: one line for each key that is neither in
// `familyKeys` nor a puzzle clip key (comments, "_..", aside), one for a "flag" that is missing or
// no puzzle number, and the message of `rules` if it throws std::invalid_argument (it reads the
// family's own tables).
std::vector<std::string> checkPuzzleParams(const nlohmann::json& params, const std::vector<std::string>& familyKeys,
                                           void (*rules)(const nlohmann::json&));

}  // namespace keyhole::puzzles

#pragma once
// Readers for the numbers and tables in a puzzle family's params, for the rules files (spread
// grid, track slider, path maze, drag slider, Latin square): each throws std::invalid_argument
// naming the key and what is wrong, so the clip can log one line and take no input, and the
// load-time check (ParamKeys) reports the same text. Free functions; they own nothing.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "puzzles/ParamKeys.h"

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

// The whole-params check (ParamKeys::whole) of a rules reader: the message of the
// std::invalid_argument that `read` throws, none when it reads the params.
ParamKeys::WholeCheck rulesCheck(std::function<void(const nlohmann::json&)> read);

}  // namespace keyhole::puzzles

/*
 * Validates the params of a token feed, then places its queued tokens into a board's list of
 * pictures, one at most per run, with counted_ serving as both the tally and the position in the
 * order.
 */
#include "puzzles/TokenSource.h"

#include <stdexcept>
#include <string>

namespace keyhole::puzzles {

std::optional<TokenSource> TokenSource::read(const nlohmann::json& params, int nodes) {
  auto it = params.find("source");
  if (it == params.end()) return std::nullopt;
  const nlohmann::json& s = *it;
  if (!s.is_object()) throw std::invalid_argument("source must be {\"node\": N, \"order\": [..]}, not " + s.dump());
  for (const auto& [key, value] : s.items()) {
    if (key != "node" && key != "order") throw std::invalid_argument("source has an unknown key " + key);
  }
  auto node = s.find("node");
  // The type test must come before get<int>, which throws the library's own type_error on a
  // string.
  if (node == s.end() || !node->is_number_integer() || node->get<int>() < 1 || node->get<int>() > nodes)
    throw std::invalid_argument("source node must be a node of the board (1 to " + std::to_string(nodes) + ")");
  auto order = s.find("order");
  if (order == s.end() || !order->is_array() || order->empty())
    throw std::invalid_argument("source order must list the tokens that enter");
  std::vector<int> tokens;
  for (const auto& t : *order) {
    if (!t.is_number_integer() || t.get<int>() < 1)
      throw std::invalid_argument("source order holds a token that is no picture: " + t.dump());
    tokens.push_back(t.get<int>());
  }
  return TokenSource(node->get<int>(), std::move(tokens));
}

bool TokenSource::feed(std::vector<int>& pictures, int emptyLook) {
  if (node_ < 1 || node_ >= static_cast<int>(pictures.size())) return false;
  int& entry = pictures[static_cast<std::size_t>(node_)];
  if (entry < emptyLook) return false;
  // Counts first, so counted_ can pass the length of the order. With order [3, 5] the first two
  // empty finds place 3 and then 5; a third makes counted_ 3, returns false and leaves the entry
  // untouched.
  ++counted_;
  if (counted_ > static_cast<int>(order_.size())) return false;
  entry = order_[static_cast<std::size_t>(counted_ - 1)];
  return true;
}

}  // namespace keyhole::puzzles

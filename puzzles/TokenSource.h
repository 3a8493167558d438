#pragma once
// The feed of a sliding board whose tokens enter one after another through one entry node: on
// set-up and after every second press, when the entry shows an empty look, the feed counts it and,
// while tokens remain, puts the next token of its order there. Once the last token has left the
// entry it stays empty. Read from a SlidePuzzle's params "source" {"node": N, "order": [token
// pictures, in the order they enter]}; a value owned by the board clip, restarted on every visit.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace keyhole::puzzles {

class TokenSource {
 public:
  // Params "source" of a board with `nodes` nodes; none when the params have no "source". Throws
  // std::invalid_argument naming what is wrong.
  static std::optional<TokenSource> read(const nlohmann::json& params, int nodes);

  TokenSource(int node, std::vector<int> order) : node_(node), order_(std::move(order)) {}

  int node() const { return node_; }
  const std::vector<int>& order() const { return order_; }
  // Times the entry was found empty since the restart (`mcv1`).
  int counted() const { return counted_; }

  void restart() { counted_ = 0; }
  // One run of the feed over `pictures` (indexed by node; a picture of `emptyLook` or above is
  // empty). True when it put a token on the entry.
  bool feed(std::vector<int>& pictures, int emptyLook);

 private:
  int node_;
  std::vector<int> order_;
  int counted_ = 0;
};

}  // namespace keyhole::puzzles

#pragma once
// The content model of a scene file: symbols with frames, labels, placements and a look. Immutable
// after loading; owned by the SymbolLibrary of the package (or the shell) that loaded it.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Look.h"

namespace keyhole {

// One placed instance: which symbol, under which name, on which frames [first, last] (1-based).
struct Placement {
  std::string name;
  std::string symbol;
  int first = 1;
  int last = 1;
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
  std::optional<bool> mouseEnabled;
  std::optional<bool> mouseChildren;
  std::optional<bool> buttonMode;
  nlohmann::json params = nlohmann::json::object();

  bool spans(int frame) const { return frame >= first && frame <= last; }
  friend bool operator==(const Placement&, const Placement&) = default;
};

struct SymbolDef {
  std::string name;
  std::string className;  // empty: a plain Clip (or a TextField for a text look)
  int frames = 1;
  std::map<std::string, int> labels;  // label -> frame
  std::vector<Placement> placements;  // in depth order
  std::shared_ptr<const Look> look;   // may be null

  int frameOf(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
  }
  // The label of the last labelled frame at or before `frame`, or "" when none.
  std::string labelAt(int frame) const;
};

}  // namespace keyhole

#pragma once
// Where a level's scene file places its instances, read from its symbol library with no level
// running: whether a name or a dotted path stands on a frame of the game clip, and what a symbol
// holds. The fixture that loads the scene sets lib_ and game_; header only, owned by that fixture.

#include <memory>
#include <string>

#include "platform/timeline/Symbol.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole::testsupport {

class ScenePlacements {
 protected:
  // The frame the game clip's `label` stands on.
  int frameOf(const std::string& label) const { return game_->frameOf(label); }
  // `name` placed on the game clip's `frame`, directly or (with `nested`) anywhere inside a clip
  // placed there.
  bool placedOn(int frame, const std::string& name, bool nested = true) const {
    for (const Placement& p : game_->placements) {
      if (!p.spans(frame)) continue;
      if (p.name == name || (nested && holds(p.symbol, name))) return true;
    }
    return false;
  }
  // A dotted path "zm6.s1" on `frame`: its first segment on the frame, the rest inside it.
  bool pathOn(int frame, const std::string& path) const {
    auto dot = path.find('.');
    if (dot == std::string::npos) return placedOn(frame, path, false);
    for (const Placement& p : game_->placements) {
      if (p.spans(frame) && p.name == path.substr(0, dot)) return holds(p.symbol, path.substr(dot + 1));
    }
    return false;
  }
  // `name` placed in `symbol`, at any depth.
  bool holds(const std::string& symbol, const std::string& name) const {
    const SymbolDef* def = lib_->find(symbol);
    if (!def) return false;
    for (const Placement& p : def->placements) {
      if (p.name == name || holds(p.symbol, name)) return true;
    }
    return false;
  }
  // Anywhere in the game clip, on any frame.
  bool anywhere(const std::string& name) const { return holds(game_->name, name); }

  std::shared_ptr<SymbolLibrary> lib_;
  const SymbolDef* game_ = nullptr;
};

}  // namespace keyhole::testsupport

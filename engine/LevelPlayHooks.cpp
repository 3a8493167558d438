/*
 * Gives the play-script runner two callbacks: one turns a level state member into JSON, the other
 * searches the inventory for a slot to drag an item from. Both read the state at the time of the
 * call.
 */
#include "engine/LevelPlayHooks.h"

#include <memory>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/PlayHooks.h"

namespace keyhole {

namespace {

nlohmann::json toJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Number:
      return v.asNumber();
    case Value::Kind::String:
      return v.asString();
    case Value::Kind::Array: {
      nlohmann::json list = nlohmann::json::array();
      for (const Value& e : v.asArray()) list.push_back(toJson(e));
      return list;
    }
    // Other kinds become JSON null, still a present value to the reader, unlike the nullopt for a
    // name Data::get does not find.
    default:
      return nullptr;
  }
}

// A slot shows on the page when it lies wholly on the stage (paged-out slots are parked off it).
bool onPage(const InventorySlot& slot) {
  if (!slot.visible || !slot.onStage()) return false;
  Rect b = slot.bounds();
  // Touching an edge still counts: a slot with b.x + b.w equal to kWidth is on the page.
  return b.w > 0 && b.x >= 0 && b.y >= 0 && b.x + b.w <= Stage::kWidth && b.y + b.h <= Stage::kHeight;
}

}  // namespace

void registerLevelPlayHooks(GameClip& game) {
  PlayHooks* hooks = runtime().playHooks;
  if (!hooks) return;
  hooks->setFlagReader([](const std::string& name) -> std::optional<nlohmann::json> {
    std::optional<Value> v = Data::get(name);
    if (!v) return std::nullopt;
    return toJson(*v);
  });
  // The callback may outlive the game clip, so it locks a weak pointer on each call and returns
  // null once the clip is gone.
  std::weak_ptr<DisplayObject> weak = game.weak_from_this();
  hooks->setDragSource([weak](int item) -> DisplayObject* {
    auto alive = weak.lock();
    auto* g = dynamic_cast<GameClip*>(alive.get());
    if (!g || g->destroyed() || !g->inventory().built()) return nullptr;
    for (int n = 1; n <= Inventory::kSlots; ++n) {
      InventorySlot* s = g->inventory().slot(n);
      if (s && s->inUse() && s->objectId == item && onPage(*s)) return s;
    }
    return nullptr;
  });
}

}  // namespace keyhole

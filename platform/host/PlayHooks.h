#pragma once
// What the play runner asks of the game: the shell's main timeline (path segment "shell"), the
// default clip of `expect label` (the hosted game clip, or the shell's), level flags (`expect
// flag`), the coins (`expect coins`) and the inventory slot holding an item (`drag`). The shell and
// the level engine register these; each registration belongs to the domain current when it was
// made and is dropped when that domain is cancelled (a level's hooks go with its unload). The
// front end owns the one instance (Runtime::playHooks).

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Domain.h"

namespace keyhole {

class Clip;
class DisplayObject;

class PlayHooks {
 public:
  using ClipFn = std::function<Clip*()>;
  // The value of a level flag or other member by name; nothing when there is no such member.
  using FlagFn = std::function<std::optional<nlohmann::json>(const std::string& name)>;
  using CoinsFn = std::function<std::optional<long long>()>;
  // The inventory slot that holds item `item` on the page shown, or null.
  using DragSourceFn = std::function<DisplayObject*(int item)>;

  PlayHooks();
  ~PlayHooks();
  PlayHooks(const PlayHooks&) = delete;
  PlayHooks& operator=(const PlayHooks&) = delete;

  // Setting again replaces; {} clears.
  void setShellTimeline(ClipFn fn) { set(shell_, std::move(fn)); }
  void setDefaultClip(ClipFn fn) { set(defaultClip_, std::move(fn)); }
  void setFlagReader(FlagFn fn) { set(flag_, std::move(fn)); }
  void setCoins(CoinsFn fn) { set(coins_, std::move(fn)); }
  void setDragSource(DragSourceFn fn) { set(drag_, std::move(fn)); }

  // Null / nothing when no hook is registered.
  Clip* shellTimeline() const { return shell_.fn ? shell_.fn() : nullptr; }
  // The default clip hook, else the shell's timeline.
  Clip* defaultClip() const;
  bool hasFlagReader() const { return static_cast<bool>(flag_.fn); }
  std::optional<nlohmann::json> flag(const std::string& name) const;
  bool hasCoins() const { return static_cast<bool>(coins_.fn); }
  std::optional<long long> coins() const;
  bool hasDragSource() const { return static_cast<bool>(drag_.fn); }
  DisplayObject* dragSource(int item) const { return drag_.fn ? drag_.fn(item) : nullptr; }

 private:
  template <class F>
  struct Slot {
    F fn;
    DomainId domain = kAppDomain;
  };
  template <class F>
  void set(Slot<F>& slot, F fn) {
    slot.fn = domain::alive(domain::current()) ? std::move(fn) : F{};
    slot.domain = domain::current();
  }
  void dropDomain(DomainId id);

  Slot<ClipFn> shell_;
  Slot<ClipFn> defaultClip_;
  Slot<FlagFn> flag_;
  Slot<CoinsFn> coins_;
  Slot<DragSourceFn> drag_;
  int cancellerToken_ = 0;
};

}  // namespace keyhole

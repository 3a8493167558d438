#pragma once
// Writes a level has earned but makes later: a puzzle's success that comes after its delay or its
// last move's glide, a slot group's completion a set time after its last fill. Each waits here from
// the moment it is earned until it runs; when the level is unloaded first, the game clip runs every
// one still waiting before the level's last save, so an earned success is stored whole (its flag
// and whatever else it writes), never half. PendingWrites is owned by the game clip; EarnedWrite is
// the handle a clip keeps (copyable, owns nothing but its place in the game clip's ledger).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace keyhole {

class DisplayObject;
class GameClip;

class PendingWrites {
 public:
  using Id = std::uint64_t;

  // Keeps `write` until run(id) or runAll(); returns its id (never 0).
  Id add(std::function<void()> write);
  // Runs the write if it still waits, and forgets it first (a write that leads here again finds
  // nothing). False when it had run already or was dropped.
  bool run(Id id);
  // Runs every waiting write in the order they were earned (the level is leaving).
  void runAll();
  // Forgets every waiting write without running it (the level ended, or a new game began).
  void clear() { waiting_.clear(); }
  bool empty() const { return waiting_.empty(); }

 private:
  std::vector<std::pair<Id, std::function<void()>>> waiting_;
  Id next_ = 1;
};

// One earned write, kept in the ledger of the game clip that was given (null: kept here alone, and
// only run() runs it). run() runs it at most once, wherever it ran first.
class EarnedWrite {
 public:
  EarnedWrite() = default;
  EarnedWrite(GameClip* game, std::function<void()> write);

  // Runs the write now unless it ran already (here, or by the game clip when the level left, or
  // the ledger was cleared). True when it ran now.
  bool run();
  // Whether a write was earned through this handle.
  bool earned() const { return id_ != 0 || local_ != nullptr; }

 private:
  std::weak_ptr<DisplayObject> game_;
  PendingWrites::Id id_ = 0;
  std::shared_ptr<std::function<void()>> local_;  // no game clip: the write itself, until it runs
};

}  // namespace keyhole

/*
 * Holds earned writes in a ledger, in the order they were earned, and runs each at most once. A
 * handle made with a game clip keeps a weak reference and an id, so its run() goes through that
 * ledger. A handle made without one keeps the write itself, shared by its copies.
 */
#include "engine/PendingWrites.h"

#include <algorithm>

#include "engine/GameClip.h"

namespace keyhole {

PendingWrites::Id PendingWrites::add(std::function<void()> write) {
  const Id id = next_++;
  waiting_.emplace_back(id, std::move(write));
  return id;
}

bool PendingWrites::run(Id id) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [id](const auto& w) { return w.first == id; });
  if (it == waiting_.end()) return false;
  // Moved out and erased before the call, because the write may add or run others and so
  // invalidate `it`.
  std::function<void()> write = std::move(it->second);
  waiting_.erase(it);
  if (write) write();
  return true;
}

// Takes the front entry anew each time, so a write added by a running write also runs before this
// returns.
void PendingWrites::runAll() {
  while (!waiting_.empty()) run(waiting_.front().first);
}

EarnedWrite::EarnedWrite(GameClip* game, std::function<void()> write) {
  if (game) {
    game_ = game->weak_from_this();
    id_ = game->pendingWrites().add(std::move(write));
  } else {
    local_ = std::make_shared<std::function<void()>>(std::move(write));
  }
}

bool EarnedWrite::run() {
  if (local_) {
    // Emptied before the call, so a copy of this handle, or the write itself, finds nothing left
    // to run.
    std::function<void()> write = std::move(*local_);
    *local_ = nullptr;
    if (!write) return false;
    write();
    return true;
  }
  if (id_ == 0) return false;
  auto held = game_.lock();
  auto* game = dynamic_cast<GameClip*>(held.get());
  return game && game->pendingWrites().run(id_);
}

}  // namespace keyhole

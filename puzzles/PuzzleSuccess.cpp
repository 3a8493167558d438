/*
 * Holds what a puzzle does once solved and carries out those steps for it. PuzzleClip calls read()
 * at creation, then useItemsAndSetFlag() before revealLater(), so the flag is already set when the
 * reveal's frame scripts ask solved().
 */
#include "puzzles/PuzzleSuccess.h"

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/display/Clip.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void PuzzleSuccess::read(const Clip& clip, double defaultDelayMs) {
  const nlohmann::json& p = clip.params();
  flag = puzzles::positiveParam(clip, "flag");
  if (flag == 0 || !Data::puzzlesolved.has(flag)) {
    log::warn(puzzles::describe(clip, "puzzle") + ": params flag names no puzzlesolved flag");
    // With 0, solved() stays false and no flag is written, but the items are still used up.
    flag = 0;
  }
  items = clip.paramInts("items");
  delayMs = defaultDelayMs;
  // A delay of 0 is accepted; a negative or non-numeric one leaves the family's default.
  if (auto it = p.find("delay"); it != p.end() && it->is_number() && it->get<double>() >= 0) {
    delayMs = it->get<double>();
  }
  revealFrame = puzzles::positiveParam(clip, "revealFrame");
  revealStop = puzzles::boolParam(clip, "revealStop", false);
  revealView = clip.paramString("revealView");
}

bool PuzzleSuccess::solved() const { return flag != 0 && Data::puzzlesolved[flag]; }

void PuzzleSuccess::useItemsAndSetFlag(Clip& clip) const {
  GameClip* game = puzzles::gameOf(clip);
  for (int item : items) {
    if (game) game->visiblefalse(item);
  }
  if (flag != 0) puzzles::writeFlag(clip, flagName());
}

void PuzzleSuccess::useItemsAndSetFlag(const std::weak_ptr<DisplayObject>& game) const {
  // The lock keeps the game clip alive through the loop; if it is gone, the items are passed over.
  auto held = game.lock();
  auto* g = dynamic_cast<GameClip*>(held.get());
  for (int item : items) {
    if (g) g->visiblefalse(item);
  }
  if (flag != 0) puzzles::writeFlag(game, flagName());
}

void PuzzleSuccess::revealLater(Clip& clip, std::function<void(Clip&)> reveal, bool blockedInput) const {
  puzzles::afterDelay(clip, delayMs, std::move(reveal), {}, [blockedInput] {
    if (blockedInput) Data::enabletrue();
  });
}

}  // namespace keyhole

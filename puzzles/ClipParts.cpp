/*
 * Gives puzzle clips their common steps: finding numbered children, restoring solved states,
 * arming taps, writing flags and reading params. Sounds and flag writes go through gameOf, which
 * looks for the game clip around a clip. Delayed work holds clips weakly and checks them again
 * when it fires, since the view may have changed by then. With no scheduler, delayed steps run
 * immediately in the caller.
 */
#include "puzzles/ClipParts.h"

#include <algorithm>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "engine/ViewNumber.h"
#include "engine/chrome/ChromeLinks.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/time/Scheduler.h"

namespace keyhole::puzzles {

std::vector<DisplayObject*> numberedParts(const Container& clip, std::string_view prefix) {
  std::vector<std::pair<int, DisplayObject*>> found;
  for (const auto& child : clip.children()) {
    // A child whose number is not above 0 is left out.
    if (int n = numberAfter(child->name(), prefix); n > 0) found.emplace_back(n, child.get());
  }
  // Sorting by number puts s2 before s10, which sorting by name would not; children with equal
  // numbers keep their child order. The pointers returned are borrowed from the clip's children.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DisplayObject*> parts;
  parts.reserve(found.size());
  for (auto& [n, part] : found) parts.push_back(part);
  return parts;
}

void hideTakenObjects(Container& clip) {
  for (DisplayObject* object : numberedParts(clip, "object")) {
    int n = numberAfter(object->name(), "object");
    // has is asked first, so a number without an entry leaves its object visible.
    if (Data::obj_taken.has(n) && Data::obj_taken[n]) object->visible = false;
  }
}

void hideSpentPart(Container& clip, const std::string& name, const FlagCondition& spentBy) {
  if (name.empty() || spentBy.empty() || !spentBy.allSet()) return;
  if (DisplayObject* part = clip.find(name)) part->visible = false;
}

void showLastFrame(Container& clip, const std::string& name) {
  DisplayObject* part = clip.find(name);
  if (Clip* c = part ? part->asClip() : nullptr) c->gotoAndStop(c->totalFrames());
}

// The key identifies the handler: disarmTap needs the same kind and key to take it off. Passing
// the owner to addListener ties the handler to that clip.
void armTap(Clip& owner, DisplayObject& part, PointerKind kind, const std::string& key, std::function<void()> fn) {
  part.buttonMode = true;
  part.addListener(
      kind, key, [fn = std::move(fn)](PointerEvent&) { fn(); }, owner);
}

void disarmTap(DisplayObject* part, PointerKind kind, const std::string& key) {
  if (!part) return;
  part->removeListener(kind, key);
  part->buttonMode = false;
}

GameClip* gameOf(const DisplayObject& clip) {
  if (GameClip* game = GameClip::of(&clip)) return game;
  LevelRoot* root = chrome::rootOf(clip);
  return root ? root->gameMc() : nullptr;
}

void playsound(const DisplayObject& clip, const std::string& sound) {
  if (GameClip* game = gameOf(clip)) game->playsound(sound);
}

void writeFlag(const DisplayObject& clip, const std::string& name) {
  if (GameClip* game = gameOf(clip)) {
    game->writeFlag(name);
  } else {
    Data::setFlag(name, true);
  }
}

std::weak_ptr<DisplayObject> gameHandle(const DisplayObject& clip) {
  // An empty handle is a valid result: the weak writeFlag then sets only the Data member, and
  // darkenTilesLater does nothing.
  GameClip* game = gameOf(clip);
  return game ? game->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void writeFlag(const std::weak_ptr<DisplayObject>& game, const std::string& name) {
  // The lock keeps the game clip alive for the whole write.
  auto held = game.lock();
  if (auto* g = dynamic_cast<GameClip*>(held.get())) {
    g->writeFlag(name);
  } else {
    Data::setFlag(name, true);
  }
}

bool onStage(const Clip& clip) { return !clip.destroyed() && clip.onStage(); }

void afterDelay(Clip& clip, double ms, std::function<void(Clip&)> onStageOnly, std::function<void()> always,
                std::function<void()> whenGone) {
  // Held weakly so that a pending delay does not keep a clip alive after its view is gone.
  std::weak_ptr<DisplayObject> weak = clip.weak_from_this();
  auto fire = [weak, onStageOnly = std::move(onStageOnly), always = std::move(always), whenGone = std::move(whenGone)] {
    // Runs before the clip is looked up, so if this step removes the clip, the check below sees it
    // and whenGone runs instead of onStageOnly.
    if (always) always();
    auto held = weak.lock();
    Clip* c = held ? held->asClip() : nullptr;
    if (c && onStage(*c)) {
      if (onStageOnly) onStageOnly(*c);
    } else if (whenGone) {
      whenGone();
    }
  };
  Scheduler* clock = runtime().scheduler;
  // On this path the callbacks finish before afterDelay returns, so callers must have their state
  // ready beforehand.
  if (ms <= 0 || !clock) {
    fire();
    return;
  }
  clock->delay(ms, std::move(fire));
}

void earnLater(Clip& clip, double ms, std::function<void()> write, std::function<void(Clip&)> onStageOnly,
               std::function<void()> whenGone) {
  // The write is registered before the delay starts, so it is already pending if the level unloads
  // during the wait. It is passed on as the always step and so comes before onStageOnly.
  EarnedWrite earned = earnNow(clip, std::move(write));
  afterDelay(
      clip, ms, std::move(onStageOnly), [earned]() mutable { earned.run(); }, std::move(whenGone));
}

EarnedWrite earnNow(const DisplayObject& clip, std::function<void()> write) {
  return EarnedWrite(gameOf(clip), std::move(write));
}

void darkenTilesLater(const Clip& clip, const std::string& board, const std::string& prefix, int count, double ms) {
  // Whatever board the game clip holds under that name when the delay fires is darkened; after
  // the view was left there is none, and nothing happens.
  std::weak_ptr<DisplayObject> game = gameHandle(clip);
  // Board and tiles are looked up by name when this fires, so no pointer to them is kept across
  // the delay. Missing, destroyed or non-clip tiles are skipped and the rest still reset.
  auto reset = [game, board, prefix, count] {
    auto held = game.lock();
    Container* g = held ? held->asContainer() : nullptr;
    DisplayObject* target = g ? g->find(board) : nullptr;
    Container* tiles = target ? target->asContainer() : nullptr;
    if (!tiles || target->destroyed()) return;
    for (int b = 1; b <= count; ++b) {
      DisplayObject* tile = tiles->find(prefix + std::to_string(b));
      if (tile && !tile->destroyed() && tile->asClip()) tile->asClip()->gotoAndStop(1);
    }
  };
  if (Scheduler* clock = runtime().scheduler; clock && ms > 0) {
    clock->delay(ms, std::move(reset));
  } else {
    reset();
  }
}

int positiveParam(const DisplayObject& clip, const std::string& key) {
  // Absence is silent; a value present but not above 0 is logged, and both return 0.
  if (!clip.params().contains(key)) return 0;
  int v = clip.paramInt(key, 0);
  if (v <= 0) {
    log::warn(describe(clip, "clip") + ": params " + key + " must be a positive whole number, not " +
              clip.params()[key].dump());
    return 0;
  }
  return v;
}

int lastFrameParam(const Clip& clip) {
  const int last = positiveParam(clip, "last");
  // With 10 frames in total, last = 7 gives 7, while an absent value or 12 gives 10.
  return last == 0 || last > clip.totalFrames() ? clip.totalFrames() : last;
}

bool boolParam(const DisplayObject& clip, const std::string& key, bool fallback) {
  auto it = clip.params().find(key);
  if (it == clip.params().end()) return fallback;
  // Only a JSON boolean counts: 1 or the text "true" is logged and gives the fallback.
  if (it->is_boolean()) return it->get<bool>();
  log::warn(describe(clip, "clip") + ": params " + key + " must be true or false, not " + it->dump());
  return fallback;
}

std::string describe(const DisplayObject& clip, const char* family) {
  return (clip.name().empty() ? std::string("(unnamed)") : clip.name()) + " " + family;
}

}  // namespace keyhole::puzzles

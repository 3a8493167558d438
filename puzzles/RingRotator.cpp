/*
 * Moves the pictures of a ring one place along per press until every cell shows its goal.
 * pictures_ is the board's real state and changes at once in click_fun(); the cells and travelling
 * copies only show it. truefun() ends the drawn turn and starts the success delay, and finopen1()
 * finishes. The base's puzzleSuccess() is not used: the items and flag may be written from the
 * earned callback, the end of the delay or a skip, and flagWritten_ lets only the first through.
 */
#include "puzzles/RingRotator.h"

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

namespace {

bool alive(const DisplayObject* o) { return o != nullptr && !o->destroyed(); }

// The board's fixed data from params; empty rings when anything is off (the load check names it).
bool readBoard(const nlohmann::json& p, std::vector<std::vector<int>>& rings, std::vector<int>& start,
               std::vector<int>& goal, std::string& fault) {
  auto frames = [](const nlohmann::json& v, std::vector<int>& out) {
    if (!v.is_array() || v.empty()) return false;
    // Slot 0 is a filler so that the list can be indexed by cell number from 1: a start of 3, 1 is
    // stored as 0, 3, 1.
    out.assign(1, 0);
    for (const auto& f : v) {
      if (!f.is_number_integer() || f.get<int>() < 1) return false;
      out.push_back(f.get<int>());
    }
    return true;
  };
  if (!frames(p.value("start", nlohmann::json()), start)) {
    fault = "start must list the frame of every cell";
    return false;
  }
  if (!frames(p.value("goal", nlohmann::json()), goal) || goal.size() != start.size()) {
    fault = "goal must list the frame of every cell, as many as start";
    return false;
  }
  const nlohmann::json r = p.value("rings", nlohmann::json());
  if (!r.is_array() || r.empty()) {
    fault = "rings must list at least one ring";
    return false;
  }
  // The filler in slot 0 is not a cell, so it is taken off the count.
  const int n = static_cast<int>(start.size()) - 1;
  for (const auto& ring : r) {
    std::vector<int> cells;
    if (ring.is_array()) {
      for (const auto& c : ring) {
        if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > n) {
          fault = "rings name cells 1 to " + std::to_string(n) + ", not " + c.dump();
          return false;
        }
        cells.push_back(c.get<int>());
      }
    }
    if (cells.size() < 2) {
      fault = "each ring needs at least two cells, not " + ring.dump();
      return false;
    }
    // setUpBoard() and truefun() take the number of travelling copies from the first ring, which
    // holds for the others only when all are equally long.
    if (!rings.empty() && cells.size() != rings.front().size()) {
      fault = "all rings must have the same length";
      return false;
    }
    rings.push_back(std::move(cells));
  }
  return true;
}

}  // namespace

void RingRotator::onCreated() {
  PuzzleClip::onCreated();
  std::string fault;
  if (!readBoard(params(), rings_, start_, goal_, fault)) {
    log::warn(puzzles::describe(*this, "RingRotator") + ": params " + fault + "; the board takes no presses");
    // readBoard() may have stored some rings before it met the fault. With none left, no button is
    // armed and click_fun() refuses every number.
    rings_.clear();
  }
}

Container* RingRotator::boardPart() const {
  if (destroyed()) return nullptr;
  DisplayObject* mc = find("mc");
  return alive(mc) ? mc->asContainer() : nullptr;
}

Clip* RingRotator::part(const std::string& name) const {
  Container* mc = boardPart();
  DisplayObject* p = mc ? mc->find(name) : nullptr;
  return alive(p) ? p->asClip() : nullptr;
}

DisplayObject* RingRotator::blocker() const {
  if (destroyed()) return nullptr;
  DisplayObject* b = find("hide_mc1");
  // The blocker may sit directly on this clip or inside the board; the clip's own is preferred.
  if (!alive(b)) {
    Container* mc = boardPart();
    b = mc ? mc->find("hide_mc1") : nullptr;
  }
  return alive(b) ? b : nullptr;
}

bool RingRotator::onBoardFrame() const { return puzzles::onStage(*this) && currentFrame() == playingFrame(); }

void RingRotator::setBlocker(bool shown) {
  if (DisplayObject* b = blocker()) b->visible = shown;
}

void RingRotator::entrySteps() {
  game_ = puzzles::gameHandle(*this);
  // flagWritten_ is not reset with these, so coming back to frame 1 cannot use up the items a
  // second time.
  turning_ = false;
  pending_ = false;
  finished_ = false;
  // When play happens on a later frame, armParts() sets the board up once that frame is reached.
  if (playingFrame() == 1) setUpBoard();
}

void RingRotator::setUpBoard() {
  const int length = rings_.empty() ? 0 : static_cast<int>(rings_.front().size());
  // The travelling copies stand hidden until a turn shows each on its picture.
  for (int i = 1; i <= length; ++i) {
    if (Clip* t = part("t" + std::to_string(i))) {
      t->visible = false;
      t->stop();
    }
  }
  setBlocker(false);
  // An unfinished board is not kept: each setup begins again from the start pictures.
  pictures_ = start_;
  for (int c = 1; c <= cells(); ++c) {
    if (Clip* cell = part("a" + std::to_string(c))) {
      cell->gotoAndStop(pictures_[c]);
      cell->visible = true;
    } else {
      log::warn(puzzles::describe(*this, "RingRotator") + ": no cell a" + std::to_string(c));
    }
  }
}

void RingRotator::armParts() {
  if (playingFrame() != 1) setUpBoard();
  for (int k = 1; k <= static_cast<int>(rings_.size()); ++k) {
    Clip* button = part("bt" + std::to_string(k));
    if (!button) {
      log::warn(puzzles::describe(*this, "RingRotator") + ": no ring button bt" + std::to_string(k));
      continue;
    }
    puzzles::armTap(*this, *button, PointerKind::Press, "click_fun", [this, k] { click_fun(k); });
  }
}

void RingRotator::click_fun(int k) {
  // The blocker takes presses during a turn; one that slips past it must not start a second turn.
  if (turning_ || k < 1 || k > static_cast<int>(rings_.size()) || !onBoardFrame()) return;
  const std::vector<int>& ring = rings_[k - 1];
  const int length = static_cast<int>(ring.size());
  std::vector<int> old(length);
  // The old pictures are copied out first because the shift below overwrites pictures_ while it
  // still needs them.
  for (int i = 0; i < length; ++i) old[i] = pictures_[ring[i]];
  turning_ = true;
  std::vector<Clip*> cellParts(length, nullptr);
  std::vector<Clip*> copies(length, nullptr);
  bool drawn = true;
  for (int i = 0; i < length; ++i) {
    cellParts[i] = part("a" + std::to_string(ring[i]));
    copies[i] = part("t" + std::to_string(i + 1));
    // One missing cell or copy gives up the animation for the whole ring; the pictures still move
    // on.
    drawn = drawn && cellParts[i] && copies[i];
  }
  for (int i = 0; i < length; ++i) {
    if (!drawn) break;
    // Each copy takes its cell's place with the old picture, which hides that the cells below
    // change before the movement is seen.
    cellParts[i]->visible = false;
    copies[i]->x = cellParts[i]->x;
    copies[i]->y = cellParts[i]->y;
    copies[i]->gotoAndStop(old[i]);
    copies[i]->visible = true;
  }
  setBlocker(true);
  // The cells take their new pictures at once: each picture one place on along the ring.
  for (int i = 0; i < length; ++i) {
    // In a ring of 4 showing 5, 6, 7, 8, place 0 takes old[3], so the ring becomes 8, 5, 6, 7.
    // Adding length keeps the index from going below 0 at place 0.
    const int picture = old[(i + length - 1) % length];
    pictures_[ring[i]] = picture;
    if (cellParts[i]) cellParts[i]->gotoAndStop(picture);
  }
  // The win is reported as soon as pictures_ matches, before the turn has been drawn. The callback
  // holds a shared_ptr, so the clip still exists whenever it runs.
  if (!earned_.earned() && !flagWritten_ && !solved() && pictures_ == goal_ && prerequisites_.allSet()) {
    auto self = std::static_pointer_cast<RingRotator>(shared_from_this());
    earned_ = puzzles::earnNow(*this, [self] { self->useItemsAndSetFlag(); });
  }
  Tweens* tweens = runtime().tweens;
  if (!drawn || !tweens) {
    if (!drawn)
      log::warn(puzzles::describe(*this, "RingRotator") + ": ring " + std::to_string(k) + " lacks cells or copies");
    // turning_ is already true, as truefun() requires, so the turn ends at once without movement.
    truefun();
    return;
  }
  // The turn's end holds the clip: it may come after the view was left.
  auto self = std::static_pointer_cast<RingRotator>(shared_from_this());
  for (int i = 0; i < length; ++i) {
    // The copies travel the way the pictures were shifted: in a ring of 4, copy 0 goes to place 1
    // and copy 3 back to place 0.
    Clip* to = cellParts[(i + 1) % length];
    auto copy = std::static_pointer_cast<DisplayObject>(copies[i]->shared_from_this());
    tweens->to(copy, TweenProperty::X, to->x, kTurnMs);
    std::function<void()> done;
    // All tweens last kTurnMs, so a single callback on the last copy's Y stands for the end of the
    // whole turn.
    if (i == length - 1) done = [self] { self->truefun(); };
    tweens->to(copy, TweenProperty::Y, to->y, kTurnMs, kDefaultEase, std::move(done));
  }
}

void RingRotator::truefun() {
  if (!turning_) return;
  turning_ = false;
  // Tidy the board only where it is still shown (a skip may have moved the clip past it).
  if (onBoardFrame()) {
    setBlocker(false);
    // turning_ is set only after click_fun() has checked the button against rings_, so a first
    // ring exists here.
    const int length = static_cast<int>(rings_.front().size());
    for (int i = 1; i <= length; ++i) {
      if (Clip* t = part("t" + std::to_string(i))) t->visible = false;
    }
    for (int c = 1; c <= cells(); ++c) {
      if (Clip* cell = part("a" + std::to_string(c))) cell->visible = true;
    }
  }
  // pending_ stays set, so a further turn during the delay cannot start a second one.
  if (pending_ || finished_ || solved()) return;
  if (pictures_ != goal_ || !prerequisites_.allSet()) return;
  pending_ = true;
  auto self = std::static_pointer_cast<RingRotator>(shared_from_this());
  // The flag and items do not wait for the view: they are set when the delay ends, shown or not.
  puzzles::afterDelay(
      *this, success_.delayMs, [](Clip& c) { static_cast<RingRotator&>(c).finopen1(); },
      [self] {
        // A skip during the delay has already finished the puzzle and made these writes.
        if (!self->finished_) self->useItemsAndSetFlag();
      });
}

void RingRotator::useItemsAndSetFlag() {
  if (flagWritten_) return;
  // Must be set before earned_.run(), since the call that comes back here relies on it to return
  // at once.
  flagWritten_ = true;
  // The game clip's copy of these writes is dropped (it would come back here and find them made).
  earned_.run();
  // Through the game clip held since the visit began: the clip itself may have left the view.
  GameClip* game = dynamic_cast<GameClip*>(game_.lock().get());
  if (!game && !destroyed()) game = puzzles::gameOf(*this);
  for (int item : success_.items) {
    if (game) game->visiblefalse(item);
  }
  if (success_.flag == 0) return;
  if (game) {
    game->writeFlag(success_.flagName());
  } else {
    // Without a game clip the flag is set directly in Data, where solved() looks it up.
    Data::setFlag(success_.flagName(), true);
  }
}

void RingRotator::finopen1() {
  // Both the end of the delay and a skip come here; whichever is first does the work.
  if (finished_) return;
  finished_ = true;
  const bool shown = puzzles::onStage(*this);
  if (shown) setBlocker(false);
  // The flag goes before the reveal, because reveal() can run a frame script that asks solved().
  // Off the stage the writes are still made and only the reveal is left out.
  useItemsAndSetFlag();
  if (shown) reveal();
}

// Neither the goal test nor the delay applies to a skip: it finishes at once, even in the middle
// of a turn, and truefun() then finds finished_ set.
void RingRotator::skipConfirmed() { finopen1(); }

puzzles::ParamKeys RingRotator::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("rings", nullptr)  // the board's keys are checked together below
      .key("start", nullptr)
      .key("goal", nullptr)
      .require("rings")
      .require("start")
      .require("goal")
      .whole([](const nlohmann::json& p) -> std::vector<std::string> {
        std::vector<std::vector<int>> rings;
        std::vector<int> start, goal;
        // The load check uses the same readBoard() as onCreated(), so the two cannot disagree; it
        // reports only the first fault found.
        std::string fault;
        if (!readBoard(p, rings, start, goal, fault)) return {fault};
        return {};
      });
  return s;
}

}  // namespace keyhole

/*
 * Runs a token through a maze whose moves come from the rules table. The resting place is not
 * stored separately: it is read from whichever node shows frame 2, so the node frames are the
 * state. A press looks up the target, empties the old node, glides the token and ends in truefun,
 * which fills the new node and, at the goal, calls finopen1. The moving and finished marks keep
 * moves and successes from overlapping. The success's writes are prepared at the press, before the
 * glide, so they do not depend on the clip still being shown at its end.
 */
#include "puzzles/PathMaze.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "puzzles/ClipParts.h"
#include "puzzles/RuleParams.h"

namespace keyhole {

namespace {
bool alive(const DisplayObject* o) { return o != nullptr && !o->destroyed(); }
}  // namespace

puzzles::ParamKeys PathMaze::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("exits", nullptr)  // the maze's table is checked as a whole below
      .key("start", puzzles::ParamKind::Positive)
      .key("goal", puzzles::ParamKind::Positive)
      .key("playable", puzzles::ParamKind::Flags)
      .key("moveMs", puzzles::ParamKind::NonNegative)
      .require("exits")
      .require("goal")
      .whole(puzzles::rulesCheck([](const nlohmann::json& p) { (void)puzzles::PathMazeRules::read(p); }));
  return s;
}

void PathMaze::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "PathMaze");
  try {
    rules_ = puzzles::PathMazeRules::read(params());
    moveMs_ = std::max(0.0, puzzles::numberParam(params(), "moveMs", kMoveMs));
  } catch (const std::invalid_argument& e) {
    // Empty rules are what startfun, click_fun and tokenNode test for, so a bad table leaves the
    // buttons unarmed.
    rules_.reset();
    log::warn(who + ": params " + e.what() + "; the maze takes no presses");
  }
  playable_ = puzzles::FlagCondition::read(params(), "playable", who);
}

// --- parts ---

Container* PathMaze::board() const {
  DisplayObject* mc = destroyed() ? nullptr : find("mc");
  return alive(mc) ? mc->asContainer() : nullptr;
}

Clip* PathMaze::node(int n) const {
  Container* mc = board();
  DisplayObject* a = mc ? mc->find("a" + std::to_string(n)) : nullptr;
  return alive(a) ? a->asClip() : nullptr;
}

DisplayObject* PathMaze::part(const std::string& name) const {
  if (destroyed()) return nullptr;
  DisplayObject* p = find(name);
  // The clip's own part wins over one of the same name on the board; the result is null when
  // neither has a live one.
  if (!alive(p)) {
    Container* mc = board();
    p = mc ? mc->find(name) : nullptr;
  }
  return alive(p) ? p : nullptr;
}

bool PathMaze::onMazeFrame() const { return puzzles::onStage(*this) && currentFrame() == playingFrame(); }

int PathMaze::tokenNode() const {
  for (int n = 1; rules_ && n <= rules_->nodes(); ++n) {
    // Returns 0 during a glide, because the old node is already back on frame 1 and the new one is
    // not yet on frame 2.
    if (Clip* a = node(n); a && a->currentFrame() == 2) return n;
  }
  return 0;
}

// --- frames ---

void PathMaze::entrySteps() {
  game_ = puzzles::gameHandle(*this);
  if (playable_.allSet()) gotoAndStop(playingFrame());
}

void PathMaze::playingFrameEntered() {
  game_ = puzzles::gameHandle(*this);
  paidSkip().setUp();
  stop();
  Data::enabletrue();
  // A new set-up puts the token back on the start node, so a move under way no longer counts; its
  // late truefun returns at once.
  moving_ = false;
  if (DisplayObject* t1 = part("t1")) t1->visible = false;
  startfun();
  if (DisplayObject* cover = part("hide_mc1")) cover->visible = false;
  if (solved()) gotoAndStop(lastFrame());
}

void PathMaze::startfun() {
  if (!rules_) return;
  for (int n = 1; n <= rules_->nodes(); ++n) {
    Clip* a = node(n);
    if (!a) {
      log::warn(puzzles::describe(*this, "PathMaze") + ": no node mc.a" + std::to_string(n));
      continue;
    }
    a->gotoAndStop(n == rules_->start() ? 2 : 1);
    a->buttonMode = true;
  }
  for (int d = 1; d <= rules_->buttons(); ++d) {
    DisplayObject* s = part("s" + std::to_string(d));
    if (!s) {
      log::warn(puzzles::describe(*this, "PathMaze") + ": no button s" + std::to_string(d));
      continue;
    }
    puzzles::armTap(*this, *s, PointerKind::Press, "click_fun", [this, d] { click_fun(d); });
  }
}

void PathMaze::disarmParts() {
  for (int d = 1; rules_ && d <= rules_->buttons(); ++d) {
    // Names the same pointer kind and handler name that startfun armed with.
    puzzles::disarmTap(part("s" + std::to_string(d)), PointerKind::Press, "click_fun");
  }
}

// --- moves ---

void PathMaze::click_fun(int d) {
  // The cover takes presses during a move; one that slips past it must not start a second move.
  if (!rules_ || moving_ || finished_ || solving() || solved()) return;
  const int from = tokenNode();
  // With no resting token, from is 0, and the table answers 0 for that as it does for a closed
  // way, so the press ends here.
  const int to = rules_->target(from, d);
  if (to == 0) return;
  Clip* a = node(from);
  Clip* b = node(to);
  if (!a || !b) return;
  moving_ = true;
  // Registered once, when the token sets off for the goal, so the writes already exist while it is
  // still gliding.
  if (to == rules_->goal() && prerequisites_.allSet() && !earned_.earned()) {
    earned_ = puzzles::earnNow(*this, [game = game_, success = success_] { success.useItemsAndSetFlag(game); });
  }
  a->gotoAndStop(1);
  if (DisplayObject* cover = part("hide_mc1")) cover->visible = true;
  DisplayObject* t1 = part("t1");
  Tweens* tweens = runtime().tweens;
  // A shared owner for the tween's callback: the clip may leave the display before the glide ends,
  // and a bare this could then dangle.
  auto self = std::static_pointer_cast<PathMaze>(shared_from_this());
  // Without a token, tweens or a positive duration the move finishes within this call; truefun
  // lowers the cover just raised.
  if (!t1 || !tweens || moveMs_ <= 0) {
    if (!t1) log::warn(puzzles::describe(*this, "PathMaze") + ": no moving token t1");
    truefun(to);
    return;
  }
  // The token travels in the board's space from one node's place to the other's.
  t1->x = a->x;
  t1->y = a->y;
  t1->visible = true;
  auto token = t1->shared_from_this();
  tweens->to(token, TweenProperty::X, b->x, moveMs_);
  // Only the second tween carries the callback, so truefun is called once per glide, though two
  // tweens run for the same time.
  tweens->to(token, TweenProperty::Y, b->y, moveMs_, kDefaultEase, [self, to] { self->truefun(to); });
}

void PathMaze::truefun(int n) {
  if (!moving_) return;
  moving_ = false;
  // A move that ends after the view was left touches none of the parts that went with it.
  if (onMazeFrame()) {
    if (DisplayObject* cover = part("hide_mc1")) cover->visible = false;
    if (DisplayObject* t1 = part("t1")) t1->visible = false;
    if (Clip* a = node(n)) a->gotoAndStop(2);
  }
  // Outside the frame test above, so reaching the goal counts even when the view was left during
  // the glide.
  if (rules_ && n == rules_->goal() && prerequisites_.allSet()) finopen1();
}

void PathMaze::finopen1() {
  if (finished_ || solving() || solved()) return;
  finished_ = true;
  // Taken before the writes, so the reveal depends on whether the maze was showing when the
  // success began.
  const bool shown = onMazeFrame();
  if (shown) {
    if (DisplayObject* cover = part("hide_mc1")) cover->visible = false;
  }
  // Flag and store key together, through the game clip held since the visit began.
  if (earned_.earned()) {
    earned_.run();
  } else {
    success_.useItemsAndSetFlag(game_);
  }
  if (shown)
    success_.revealLater(
        *this, [](Clip& c) { static_cast<PathMaze&>(c).reveal(); }, false);
}

}  // namespace keyhole

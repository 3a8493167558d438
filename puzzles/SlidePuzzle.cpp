/*
 * Runs one visit to a tile board, from reading its params to paying out the success. The vector
 * pictures_ is the board's real state: rules, goal tests and the store work on it, and the node
 * clips are set to match. A press goes through click_fun to startMove, which exchanges the
 * pictures at once and then only animates; truefun ends the glide and, if the goal holds,
 * goalReached leads through two delays to finopen1. Delayed steps hold the clip by shared pointer
 * and may run after it has left the view, so each looks its parts up afresh, and moving_, goal_,
 * finished_ and flagWritten_ stop repeats.
 */
#include "puzzles/SlidePuzzle.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

namespace {

bool alive(const DisplayObject* o) { return o != nullptr && !o->destroyed(); }

}  // namespace

// Board and token feed are read in separate try blocks, so a bad feed costs only the feed and the
// board stays playable. Without a board the feed is not read at all, because it needs the node
// count.
void SlidePuzzle::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "SlidePuzzle");
  const nlohmann::json& p = params();
  try {
    board_ = puzzles::SlideBoard::read(p);
  } catch (const std::invalid_argument& e) {
    log::warn(who + ": params " + e.what() + "; the board takes no presses");
  }
  try {
    if (board_) source_ = puzzles::TokenSource::read(p, board_->nodes());
  } catch (const std::invalid_argument& e) {
    log::warn(who + ": params " + e.what() + "; the board has no token feed");
  }
  // The pair is taken whole or not at all: [200, -1] changes neither delay and leaves 300 and 500.
  if (auto it = p.find("delays"); it != p.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[0].get<double>() >= 0 && (*it)[1].get<double>() >= 0) {
      delay1_ = (*it)[0].get<double>();
      delay2_ = (*it)[1].get<double>();
    } else {
      log::warn(who + ": params delays must be [d1, d2] in ms, not " + it->dump());
    }
  }
  flagEarly_ = p.value("flagEarly", false);
  glowDestinations_ = p.value("glowDestinations", false);
  hideEmptyCopy_ = p.value("hideEmptyCopy", false);
  selectionFollows_ = puzzles::boolParam(*this, "selectionFollows", false);
  saved_ = puzzles::positiveParam(*this, "saved");
  // From here on 0 means that the board keeps no order, so an unknown array turns the saved-order
  // form off and boardOrder never indexes a missing one.
  if (saved_ != 0 && !Data::storearrN.has(saved_)) {
    log::warn(who + ": params saved names no storearr array " + std::to_string(saved_));
    saved_ = 0;
  }
  // Defaults go in first because the param may name only some of the values: {"blur": 8} keeps
  // white, alpha 1 and strength 4.
  glow_.color = 0xFFFFFF;
  glow_.alpha = 1;
  glow_.blur = 5;
  glow_.strength = 4;
  if (auto it = p.find("glow"); it != p.end() && it->is_object()) {
    glow_.color = it->value("color", glow_.color);
    glow_.alpha = it->value("alpha", glow_.alpha);
    glow_.blur = it->value("blur", glow_.blur);
    glow_.strength = it->value("strength", glow_.strength);
  }
}

// --- parts ---

Container* SlidePuzzle::boardPart() const {
  if (destroyed()) return nullptr;
  DisplayObject* mc = find("mc");
  return alive(mc) ? mc->asContainer() : nullptr;
}

Clip* SlidePuzzle::nodePart(int n) const {
  Container* mc = boardPart();
  DisplayObject* node = mc ? mc->find("a" + std::to_string(n)) : nullptr;
  return alive(node) ? node->asClip() : nullptr;
}

Clip* SlidePuzzle::copyPart(const char* name) const {
  Container* mc = boardPart();
  DisplayObject* copy = mc ? mc->find(name) : nullptr;
  return alive(copy) ? copy->asClip() : nullptr;
}

// The blocker may sit in this clip or inside mc; the one in the clip itself wins.
DisplayObject* SlidePuzzle::blocker() const {
  if (destroyed()) return nullptr;
  DisplayObject* b = find("hide_mc1");
  if (!alive(b)) {
    Container* mc = boardPart();
    b = mc ? mc->find("hide_mc1") : nullptr;
  }
  return alive(b) ? b : nullptr;
}

// Steps that arrive late ask this before touching parts, since the clip may be off the stage or
// already on another frame.
bool SlidePuzzle::onBoardFrame() const { return puzzles::onStage(*this) && currentFrame() == playingFrame(); }

// Gives 0 for a number outside 1..nodes, and for every node until the board has been laid out.
int SlidePuzzle::pictureOf(int node) const {
  return node >= 1 && node < static_cast<int>(pictures_.size()) ? pictures_[node] : 0;
}

void SlidePuzzle::setBlocker(bool shown) {
  if (DisplayObject* b = blocker()) b->visible = shown;
}

void SlidePuzzle::clearGlows() {
  if (!board_) return;
  for (int n = 1; n <= board_->nodes(); ++n) {
    if (Clip* node = nodePart(n)) node->glow.reset();
  }
}

// --- frames ---

void SlidePuzzle::entrySteps() {
  // The handle is taken while the clip is in its view; storevalue and setFlagOnce reach the game
  // clip through it later, when the clip may be gone.
  game_ = puzzles::gameHandle(*this);
  // Behind a socket stage the puzzle clip's own entry leads to the board frame.
  if (playingFrame() == 1) setUpBoard();
}

void SlidePuzzle::playingFrameEntered() {
  game_ = puzzles::gameHandle(*this);
  paidSkip().setUp();
  setUpBoard();
  // A solved puzzle is still laid out first, with its nodes unarmed, and then goes on to its last
  // frame.
  if (solved()) gotoAndStop(lastFrame());
}

// Puts the board into its state for a new visit. It clears the move, the goal mark and the
// selection but leaves finished_ and flagWritten_ alone, so a success already paid is not paid
// again by the same clip.
void SlidePuzzle::setUpBoard() {
  stop();
  Data::enabletrue();
  moving_ = false;
  goal_ = false;
  selection_.clear();
  for (const char* copy : {"t1", "t2"}) {
    // The copies are seen only during a glide; startMove places them and shows them again.
    if (Clip* t = copyPart(copy)) {
      t->visible = false;
      t->stop();
    }
  }
  if (board_) {
    // The pictures must be in place before the loop shows them and before changefun feeds a token
    // into them. A missing node is only logged: its picture stays in the vector and still counts
    // for the goal.
    pictures_ = boardOrder();
    for (int n = 1; n <= board_->nodes(); ++n) {
      if (Clip* node = nodePart(n)) {
        node->gotoAndStop(pictures_[n]);
        node->visible = true;
        node->glow.reset();
      } else {
        log::warn(puzzles::describe(*this, "SlidePuzzle") + ": no node a" + std::to_string(n));
      }
    }
    if (!solved()) startfun();
    if (source_) {
      source_->restart();
      changefun();
    }
  }
  setBlocker(false);
}

// Returns the order to show, indexed by node with index 0 unused. Whenever the start order is used
// in the saved-order form it is also stored, so the array matches the board from the first moment.
std::vector<int> SlidePuzzle::boardOrder() {
  std::vector<int> start(board_->nodes() + 1, 0);
  for (int n = 1; n <= board_->nodes(); ++n) start[n] = board_->frameAtStart(n);
  if (saved_ == 0) return start;
  if (!Data::swapvar[1]) {
    // The first showing in this game lays the start order out and saves it.
    puzzles::writeFlag(*this, "swapvar1");
    storevalue(start);
    return start;
  }
  const LayoutArray& saved = Data::storearrN[saved_];
  std::vector<int> order(start.size(), 0);
  // Index 0 is unused, so a board of 8 nodes needs at least 9 entries.
  bool usable = saved.size() > static_cast<std::size_t>(board_->nodes());
  for (int n = 1; usable && n <= board_->nodes(); ++n) {
    const Value& v = saved[n];
    const double f = v.isNumber() ? v.asNumber() : 0;
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. A fraction fails the last test: 2.5 casts to 2, which differs. A value that is no
    // number became 0 and fails the first.
    usable = f >= 1 && f <= 100000 && f == static_cast<double>(static_cast<int>(f));
    if (usable) order[n] = static_cast<int>(f);
  }
  // Only a rearrangement of the start tiles is a board the player can have made; anything else (a
  // damaged or foreign store) is laid out again from the start rather than shown half-broken.
  if (usable) {
    // Sorting both lists compares the tiles without their places. With a start of 1, 2, 3 a saved
    // 3, 1, 2 passes, while 3, 3, 1 fails because one tile is doubled and another lost.
    std::vector<int> a(start.begin() + 1, start.end());
    std::vector<int> b(order.begin() + 1, order.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    usable = a == b;
  }
  if (usable) return order;
  log::warn(puzzles::describe(*this, "SlidePuzzle") + ": " + Data::storearrN.nameOf(saved_) +
            " holds no order of the start tiles; the board is laid out from the start");
  storevalue(start);
  return start;
}

void SlidePuzzle::storevalue(const std::vector<int>& pictures) const {
  LayoutArray& saved = Data::storearrN[saved_];
  if (saved.empty()) saved.emplace_back("");
  // The array only grows: entries beyond this board's nodes are left as they are.
  if (saved.size() < pictures.size()) saved.resize(pictures.size(), Value(1));
  for (std::size_t n = 1; n < pictures.size(); ++n) saved[n] = Value(pictures[n]);
  GameClip* game = dynamic_cast<GameClip*>(game_.lock().get());
  if (!game && !destroyed()) game = puzzles::gameOf(*this);
  // The whole array goes to the level store under its own name. With no game clip to be found, the
  // order is kept in storearrN alone.
  if (game) game->sharedobj().set(Data::storearrN.nameOf(saved_), Value(saved));
}

void SlidePuzzle::armParts() {
  // The board frame arms its own nodes (setUpBoard); nothing else to arm.
}

void SlidePuzzle::startfun() {
  if (!board_) return;
  for (int n = 1; n <= board_->nodes(); ++n) {
    // Each handler captures its own n by value, so the press reports the right node. disarmParts
    // uses the same name, "click_fun", and the two must stay equal.
    if (Clip* node = nodePart(n))
      puzzles::armTap(*this, *node, PointerKind::Press, "click_fun", [this, n] { click_fun(n); });
  }
}

void SlidePuzzle::disarmParts() {
  if (!board_) return;
  for (int n = 1; n <= board_->nodes(); ++n) puzzles::disarmTap(nodePart(n), PointerKind::Press, "click_fun");
}

// --- presses and moves ---

void SlidePuzzle::click_fun(int n) {
  // The blocker takes presses during a move; one that slips past it must not start a second move.
  if (!board_ || moving_ || goal_ || finished_) return;
  using Kind = puzzles::SlideSelection::Outcome::Kind;
  // Read before press(), which changes the selection; afterwards a first press that selected
  // nothing and a second press that moved nothing would look alike, and only the second runs the
  // feed.
  const bool secondPress = selection_.selected();
  puzzles::SlideSelection::Outcome out = selection_.press(*board_, n, pictures_);
  if (out.kind == Kind::Selected) {
    if (Clip* node = nodePart(n)) node->glow = glow_;
    if (glowDestinations_) {
      // The destinations are worked out from the pictures as they are now. These glows last until
      // the next accepted press, when clearGlows wipes every node.
      for (int d : board_->destinations(n, pictures_)) {
        if (Clip* node = nodePart(d)) node->glow = glow_;
      }
    }
    return;
  }
  if (out.kind == Kind::Move) startMove(out.from, out.to);
  clearGlows();
  // The feed runs after every second press, moved or not, once the move's pictures are exchanged.
  if (secondPress && source_) changefun();
  // Tested after the feed, so a token that has just entered counts towards the goal.
  if (out.kind == Kind::Move) earnIfGoal();
}

// Registers the success's writes while the tile is still gliding, so that leaving the level early
// does not lose them. The guards cover a success already registered, a puzzle solved before, and a
// move that ended at once and has written its flag.
void SlidePuzzle::earnIfGoal() {
  if (earned_.earned() || flagWritten_ || solved()) return;
  if (!board_->goalHolds(pictures_) || !prerequisites_.allSet()) return;
  auto self = std::static_pointer_cast<SlidePuzzle>(shared_from_this());
  earned_ = puzzles::earnNow(*this, [self] { self->setFlagOnce(); });
}

// Callers must have checked source_. Only the into-empty rule has an empty look to compare with,
// so under the swap rule nothing is fed.
void SlidePuzzle::changefun() {
  const auto* intoEmpty = dynamic_cast<const puzzles::IntoEmptyRule*>(&board_->rule());
  if (!intoEmpty || !source_->feed(pictures_, intoEmpty->emptyLook())) return;
  // A node that is moving stays hidden until the move ends; it then shows its new picture.
  if (Clip* entry = nodePart(source_->node())) entry->gotoAndStop(pictures_[source_->node()]);
}

// Exchanges the pictures of s and n and glides two copies across. If node 2 shows 3 and node 5
// shows 9, a move from 2 to 5 starts t1 on node 5 with picture 9 and t2 on node 2 with picture 3;
// they cross, and pictures_ holds 9 for node 2 and 3 for node 5 before either has moved.
void SlidePuzzle::startMove(int s, int n) {
  Clip* from = nodePart(s);
  Clip* to = nodePart(n);
  Clip* t1 = copyPart("t1");
  Clip* t2 = copyPart("t2");
  moving_ = true;
  moveTo_ = n;
  setBlocker(true);
  const int pictureS = pictures_[s];
  const int pictureN = pictures_[n];
  if (t1 && t2 && from && to) {
    t1->visible = true;
    t2->visible = true;
    t1->x = to->x;
    t1->y = to->y;
    t1->gotoAndStop(pictureN);
    t2->x = from->x;
    t2->y = from->y;
    t2->gotoAndStop(pictureS);
    // Under the into-empty rule the target's picture is the empty look, so t1 vanishes and t2
    // carries the tile. Under the swap rule every picture is selectable and both copies stay.
    if (hideEmptyCopy_) {
      if (!board_->rule().selectable(pictureN)) t1->visible = false;
      if (!board_->rule().selectable(pictureS)) t2->visible = false;
    }
  }
  pictures_[s] = pictureN;
  pictures_[n] = pictureS;
  // The swap is saved whole as it starts: a move that ends after the view was left (or after a
  // skip) then has nothing left to write, and the store never holds half a swap.
  if (saved_ != 0) storevalue(pictures_);
  // The real nodes hide beneath the copies and already take their new pictures, so the end of the
  // move only has to show them.
  if (from) {
    from->visible = false;
    from->gotoAndStop(pictureN);
  }
  if (to) {
    to->visible = false;
    to->gotoAndStop(pictureS);
  }
  // The move's end holds the clip: it may come after the view was left and still reach the goal.
  auto self = std::static_pointer_cast<SlidePuzzle>(shared_from_this());
  Tweens* tweens = runtime().tweens;
  // Without tweens or with a part missing there is no glide, but the move still counts: truefun
  // finishes it on the spot.
  if (!tweens || !t1 || !t2 || !from || !to) {
    if (!t1 || !t2) log::warn(puzzles::describe(*this, "SlidePuzzle") + ": no moving copies t1, t2");
    truefun();
    return;
  }
  auto p1 = std::static_pointer_cast<DisplayObject>(t1->shared_from_this());
  auto p2 = std::static_pointer_cast<DisplayObject>(t2->shared_from_this());
  // All four tweens last equally long, and only the last one carries the callback, so the move
  // ends once.
  tweens->to(p1, TweenProperty::X, from->x, kMoveMs);
  tweens->to(p1, TweenProperty::Y, from->y, kMoveMs);
  tweens->to(p2, TweenProperty::X, to->x, kMoveMs);
  tweens->to(p2, TweenProperty::Y, to->y, kMoveMs, kDefaultEase, [self] { self->truefun(); });
}

// Ends the move that moving_ marks. A second call, or one arriving after setUpBoard has reset the
// board, finds moving_ false and does nothing.
void SlidePuzzle::truefun() {
  if (!moving_) return;
  moving_ = false;
  // Tidy the board only where it is still there (a skip may have moved the clip past it).
  if (onBoardFrame()) {
    setBlocker(false);
    if (Clip* t1 = copyPart("t1")) t1->visible = false;
    if (Clip* t2 = copyPart("t2")) t2->visible = false;
    for (int n = 1; n <= board_->nodes(); ++n) {
      if (Clip* node = nodePart(n)) node->visible = true;
    }
  }
  // A skip during the glide has already run finopen1, so the goal must not start its delays again.
  if (finished_ || solved()) return;
  if (board_->goalHolds(pictures_) && prerequisites_.allSet()) {
    goalReached();
    return;
  }
  // The press that began the move ended the selection and cleared the glows, so both are set again
  // here, on the node the tile reached.
  if (selectionFollows_ && onBoardFrame()) {
    selection_.follow(moveTo_);
    if (Clip* node = nodePart(moveTo_)) node->glow = glow_;
  }
}

// Starts the way to finopen1: with the default delays it runs 300 + 500 = 800 ms after the move
// ends. Without a scheduler both steps run immediately. From here goal_ makes click_fun refuse
// presses.
void SlidePuzzle::goalReached() {
  goal_ = true;
  if (onBoardFrame()) disarmParts();
  auto self = std::static_pointer_cast<SlidePuzzle>(shared_from_this());
  auto second = [self] { self->finopen1(); };
  auto first = [self, second, d2 = delay2_] {
    // A skip during the first delay has finished the puzzle; without this test the blocker would
    // come back over the revealed board.
    if (self->finished_) return;
    if (self->onBoardFrame()) self->setBlocker(true);
    if (self->flagEarly_) self->setFlagOnce();
    if (Scheduler* clock = runtime().scheduler) {
      clock->delay(d2, second);
    } else {
      second();
    }
  };
  if (Scheduler* clock = runtime().scheduler) {
    clock->delay(delay1_, first);
  } else {
    first();
  }
}

// Makes the success's writes once, whoever asks first: the earned write, the early flag or
// finopen1. The mark is set before anything is written, so a call that comes back in here returns
// at once.
void SlidePuzzle::setFlagOnce() {
  if (flagWritten_) return;
  flagWritten_ = true;
  // The game clip's copy of these writes is dropped (it would come back here and find them made).
  earned_.run();
  // Through the game clip held since the visit began: the clip itself may have left the view.
  GameClip* game = dynamic_cast<GameClip*>(game_.lock().get());
  if (!game && !destroyed()) game = puzzles::gameOf(*this);
  for (int item : success_.items) {
    if (game) game->visiblefalse(item);
  }
  // A puzzle without a flag still uses up its items. With no game clip the items are passed over,
  // but the flag is set directly in Data.
  if (success_.flag == 0) return;
  if (game) {
    game->writeFlag(success_.flagName());
  } else {
    Data::setFlag(success_.flagName(), true);
  }
}

// The writes are made whether or not the clip is still on the stage; only the blocker and the
// reveal depend on that.
void SlidePuzzle::finopen1() {
  if (finished_) return;
  finished_ = true;
  const bool shown = puzzles::onStage(*this);
  if (shown) setBlocker(false);
  setFlagOnce();
  if (shown) reveal();
}

// Goes straight to the success without testing the goal; delays or a glide still running then find
// finished_ set and stop.
void SlidePuzzle::skipConfirmed() { finopen1(); }

// The keys given nullptr depend on one another, so the check of the whole object covers them,
// using the same readers as onCreated: what those readers reject at load would be rejected on the
// visit too.
puzzles::ParamKeys SlidePuzzle::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("empty", puzzles::ParamKind::Positive)
      .key("start", nullptr)  // the board's keys are checked together below
      .key("neighbours", nullptr)
      .key("goal", nullptr)
      .oneOf("rule", {"intoempty", "swap"})
      .key("delays",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() >= 0 &&
                 v[1].get<double>() >= 0)
               return std::nullopt;
             return "must be [d1, d2] in ms, not " + v.dump();
           })
      .key("flagEarly", puzzles::ParamKind::Bool)
      .key("glowDestinations", puzzles::ParamKind::Bool)
      .key("hideEmptyCopy", puzzles::ParamKind::Bool)
      .key("selectionFollows", puzzles::ParamKind::Bool)
      .key("saved",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_number_integer() || !Data::storearrN.has(v.get<int>()))
               return "names no storearr array: " + v.dump();
             return std::nullopt;
           })
      .key("glow",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_object()) return "must be {\"color\", \"alpha\", \"blur\", \"strength\"}, not " + v.dump();
             for (const auto& [k, x] : v.items()) {
               if (k != "color" && k != "alpha" && k != "blur" && k != "strength" && k != "quality")
                 return "has an unknown key " + k;
               if (!x.is_number() || x.get<double>() < 0) return k + " must be a number from 0, not " + x.dump();
             }
             return std::nullopt;
           })
      .key("source", nullptr)  // checked with the board below
      .require("start")
      .require("neighbours")
      .require("goal")
      .whole([](const nlohmann::json& p) -> std::vector<std::string> {
        try {
          puzzles::SlideBoard board = puzzles::SlideBoard::read(p);
          // This needs the board first, for its node count and its rule. Without a source the read
          // gives nothing and the rule does not matter.
          if (puzzles::TokenSource::read(p, board.nodes()) &&
              !dynamic_cast<const puzzles::IntoEmptyRule*>(&board.rule()))
            return {"a token source needs the into-empty rule"};
        } catch (const std::invalid_argument& e) {
          return {e.what()};
        }
        return {};
      });
  return s;
}

}  // namespace keyhole

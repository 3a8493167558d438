/*
 * Runs the lamp puzzle on the display, leaving the decision about which shapes are done to
 * ShapeStencilRules. onCreated reads the params once; entrySteps wakes the socket frame, and
 * armParts sets the starting picture and arms the lamps. A tap then goes through clickFun11, which
 * moves the lamp, passes the box frame and lamp states to the rules, and applies the outcome to
 * marks, box and success. The clips' current frames are the puzzle's state, so no separate record
 * of lit lamps is kept.
 */
#include "puzzles/ShapeStencil.h"

#include <algorithm>
#include <stdexcept>

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

puzzles::ParamKeys ShapeStencil::paramKeys() {
  using puzzles::ParamKind;
  // The lid and the prerequisites of other puzzles mean nothing here: its frame 1 is the socket.
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleSuccessParams())
      .with(puzzles::paidSkipParams())
      .key("playingFrame", ParamKind::Positive)
      .key("shapes", nullptr)  // checked with the rules below
      .key("doneFrame", ParamKind::Positive)
      .key("lamps", ParamKind::Positive)
      .key("socket", ParamKind::ObjHit)
      .key("resetDelay", ParamKind::NonNegative)
      .require("flag")
      .require("shapes")
      .require("doneFrame")
      .whole([](const nlohmann::json& p) -> std::vector<std::string> {
        // The reader stops at its first fault and tests only the form of "needs". Whether each
        // flag exists in the level state is tested here, with one message per unknown name.
        std::vector<std::string> faults;
        try {
          const puzzles::ShapeStencilRules rules = puzzles::ShapeStencilRules::read(p);
          for (const puzzles::StencilShape& shape : rules.shapes()) {
            for (const std::string& flag : shape.needs) {
              if (!Data::hasMember(flag)) faults.push_back("shapes needs " + flag + ", no level state flag");
            }
          }
        } catch (const std::invalid_argument& e) {
          faults.emplace_back(e.what());
        }
        return faults;
      });
  return s;
}

void ShapeStencil::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "ShapeStencil");
  try {
    rules_ = puzzles::ShapeStencilRules::read(params());
    // Set only once the read has returned. After a throw rules_ is still the default with no
    // shapes, and armParts and clickFun11 turn back at this flag.
    usable_ = true;
  } catch (const std::invalid_argument& e) {
    log::warn(who + ": params " + e.what() + "; the lamps take no taps");
  }
  socket_ = puzzles::positiveParam(*this, "socket");
  if (socket_ != 0 && !Data::obj_hit.has(socket_)) {
    log::warn(who + ": params socket names no obj_hit flag; the stencil stays dormant");
    // Distinct from 0, which means no socket and wakes at once; -1 fails both halves of the awake
    // test in entrySteps.
    socket_ = -1;
  }
  if (auto it = params().find("resetDelay"); it != params().end() && it->is_number() && it->get<double>() >= 0) {
    resetMs_ = it->get<double>();
  }
}

Clip* ShapeStencil::part(const std::string& name) const {
  if (destroyed()) return nullptr;
  DisplayObject* o = find(name);
  return o && !o->destroyed() ? o->asClip() : nullptr;
}

// Only frame 2 counts as lit. A lamp that is absent counts as dark, so a shape that needs it
// cannot be done.
bool ShapeStencil::lit(int lamp) const {
  Clip* l = part("s" + std::to_string(lamp));
  return l && l->currentFrame() == 2;
}

void ShapeStencil::entrySteps() {
  // The dormant socket wakes once its drop flag is set; the flag test that follows may still send
  // it on to the solved end.
  const bool awake = socket_ == 0 || (socket_ > 0 && Data::obj_hit[socket_]);
  // Only a clip still on frame 1 is moved, so one that already stands on a later frame is not
  // pulled back.
  if (awake && currentFrame() == 1 && playingFrame() > 1) gotoAndStop(playingFrame());
}

void ShapeStencil::armParts() {
  if (!usable_) return;
  // A fresh stencil: every lamp dark, no mark lit, the box on the first shape asked.
  int first = rules_.doneFrame();
  // The lowest box frame wins, whatever the list order: shapes on 3, 1 and 2 with doneFrame 4
  // start the box at 1. doneFrame works as the upper bound because the reader refuses shapes at or
  // past it.
  for (const puzzles::StencilShape& s : rules_.shapes()) first = std::min(first, s.boxFrame);
  if (Clip* box = part("box")) {
    box->gotoAndStop(first);
  } else {
    log::warn(puzzles::describe(*this, "ShapeStencil") + ": no box; no shape can be done");
  }
  for (const puzzles::StencilShape& s : rules_.shapes()) {
    if (Clip* mark = part("ss" + std::to_string(s.mark))) mark->gotoAndStop(1);
  }
  for (int k = 1; k <= rules_.lampCount(); ++k) {
    Clip* lamp = part("s" + std::to_string(k));
    if (!lamp) {
      log::warn(puzzles::describe(*this, "ShapeStencil") + ": no lamp s" + std::to_string(k));
      continue;
    }
    lamp->gotoAndStop(1);
    puzzles::armTap(*this, *lamp, PointerKind::Click, "clickFun11", [this, k] { clickFun11(k); });
  }
}

void ShapeStencil::disarmParts() {
  for (int k = 1; k <= rules_.lampCount(); ++k)
    puzzles::disarmTap(find("s" + std::to_string(k)), PointerKind::Click, "clickFun11");
}

void ShapeStencil::clickFun11(int k) {
  if (!usable_) return;
  pressSound();
  // The lamp moves before the check, so the tap that lights the last lamp of a shape also
  // completes it. Without a box the lamp still moves, but nothing is checked.
  if (Clip* lamp = part("s" + std::to_string(k))) lamp->nextFrame();
  Clip* box = part("box");
  if (!box) return;
  puzzles::ShapeStencilRules::Outcome out = rules_.check(
      box->currentFrame(), [this](int lamp) { return lit(lamp); },
      [](const puzzles::StencilShape& s) { return puzzles::FlagCondition(s.needs).allSet(); });
  for (const puzzles::StencilShape* done : out.done) {
    if (Clip* mark = part("ss" + std::to_string(done->mark))) mark->gotoAndStop(2);
    reset();
  }
  // The rules only calculate the new frame; the box itself moves here, once, even when one tap did
  // several shapes, and before the success starts.
  if (out.boxFrame != box->currentFrame()) box->gotoAndStop(out.boxFrame);
  // A skip leaves the lamps armed; the success runs at most once a visit.
  if (out.solved && !solving() && !solved()) puzzleSuccess();
}

void ShapeStencil::reset() {
  const int lamps = rules_.lampCount();
  // The callback carries just the lamp count and finds each lamp again through the clip it is
  // handed, since a lamp found now could be gone when the delay ends.
  puzzles::afterDelay(*this, resetMs_, [lamps](Clip& c) {
    for (int k = 1; k <= lamps; ++k) {
      DisplayObject* lamp = c.find("s" + std::to_string(k));
      if (Clip* l = lamp && !lamp->destroyed() ? lamp->asClip() : nullptr) l->gotoAndStop(1);
    }
  });
}

}  // namespace keyhole

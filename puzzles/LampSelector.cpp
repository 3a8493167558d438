/*
 * Connects the lamp table to the clips on the panel. paramKeys() and onCreated() both go through
 * LampSelectorRules::read(), so the load-time check and the running clip accept the same lamps.
 * Each tap moves a part one frame on; a tap on enter also reads the frames of the selectors, asks
 * the rules which lamps they light and puts those on frame 2. clickFun1() follows every handled
 * tap, and partsOnTarget() holds once all the lamps show frame 2.
 */
#include "puzzles/LampSelector.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

puzzles::ParamKeys LampSelector::paramKeys() {
  using puzzles::ParamKind;
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("lamps", nullptr)  // checked with the rules below
      .key("selectors", ParamKind::Positive)
      .require("lamps")
      .whole([](const nlohmann::json& p) -> std::vector<std::string> {
        try {
          puzzles::LampSelectorRules::read(p);
        } catch (const std::invalid_argument& e) {
          return {e.what()};
        }
        return {};
      });
  return s;
}

void LampSelector::onCreated() {
  PuzzleClip::onCreated();
  try {
    rules_ = puzzles::LampSelectorRules::read(params());
    // Reached only when read() did not throw. Otherwise rules_ stays at its defaults with no
    // lamps, and usable_ keeps the taps off.
    usable_ = true;
  } catch (const std::invalid_argument& e) {
    log::warn(puzzles::describe(*this, "LampSelector") + ": params " + e.what() + "; the panel takes no taps");
  }
}

Clip* LampSelector::part(const std::string& name) const {
  if (destroyed()) return nullptr;
  DisplayObject* o = find(name);
  return o && !o->destroyed() ? o->asClip() : nullptr;
}

void LampSelector::entrySteps() {
  // Everything at rest on its frame 1: selectors, enter and every lamp off.
  for (int k = 1; k <= enterPart(); ++k) {
    if (Clip* c = part("s" + std::to_string(k))) c->gotoAndStop(1);
  }
  if (Clip* enter = part("s" + std::to_string(enterPart()))) {
    // The press animation comes back to rest on frame 1 and stays there.
    if (!enter->symbol() || enter->symbol()->className.empty()) {
      // The script is stored on the enter clip itself, so a strong pointer in it would keep that
      // clip alive for ever.
      std::weak_ptr<DisplayObject> weak = enter->weak_from_this();
      enter->addFrameScript(1, [weak] {
        if (auto e = weak.lock(); e && e->asClip()) e->asClip()->stop();
      });
    }
  }
  for (int l = 1; l <= rules_.lampCount(); ++l) {
    if (Clip* lamp = part("m" + std::to_string(l))) lamp->gotoAndStop(1);
  }
}

void LampSelector::armParts() {
  if (!usable_) return;
  for (int k = 1; k <= enterPart(); ++k) {
    Clip* c = part("s" + std::to_string(k));
    if (!c) {
      log::warn(puzzles::describe(*this, "LampSelector") + ": no part s" + std::to_string(k));
      continue;
    }
    puzzles::armTap(*this, *c, PointerKind::Click, "clickFun", [this, k] { clickFun(k); });
  }
}

void LampSelector::disarmParts() {
  for (int k = 1; k <= enterPart(); ++k)
    puzzles::disarmTap(find("s" + std::to_string(k)), PointerKind::Click, "clickFun");
}

void LampSelector::clickFun(int k) {
  if (!usable_) return;
  pressSound();
  Clip* tapped = part("s" + std::to_string(k));
  if (tapped) tapped->nextFrame();
  if (k == enterPart()) {
    // Overrides the single step made above: enter always starts its press animation from frame 2.
    if (tapped) tapped->gotoAndPlay(2);
    // Indexed by selector, with slot 0 unused: s1 on frame 3 and s2 on frame 1 give {0, 3, 1}. A
    // missing selector stays 0, which matches no lamp because settings start from 1.
    std::vector<int> settings(static_cast<std::size_t>(rules_.selectors() + 1), 0);
    for (int s = 1; s <= rules_.selectors(); ++s) {
      if (Clip* sel = part("s" + std::to_string(s))) settings[static_cast<std::size_t>(s)] = sel->currentFrame();
    }
    // Lamps are only ever turned on here, so they add up over several presses. Lamps [1,2] and
    // [1,3] need two: one with s1 on frame 2, one with it on 3.
    for (int l : rules_.lit(settings)) {
      if (Clip* lamp = part("m" + std::to_string(l))) lamp->gotoAndStop(2);
    }
  }
  clickFun1();
}

bool LampSelector::partsOnTarget() const {
  // Without usable rules there are no lamps, and the loop alone would report the panel as solved.
  if (!usable_) return false;
  for (int l = 1; l <= rules_.lampCount(); ++l) {
    Clip* lamp = part("m" + std::to_string(l));
    if (!lamp || lamp->currentFrame() != 2) return false;
  }
  return true;
}

}  // namespace keyhole

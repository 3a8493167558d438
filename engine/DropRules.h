#pragma once
// The drop rules a level's tables fill in, and the open rule set the Dragger applies on every
// release: DropRule (one use of an item on a target) and SlotGroupRule (SlotGroupRule.h) are the
// built-in kinds; a level may add kinds of its own by deriving from ReleaseRule. A DropTable holds
// the rules in the order they are tested; the Dragger owns it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace keyhole {

class Clip;
class DisplayObject;
class GameClip;

// How a filled target reacts.
struct TargetStart {
  enum class Kind { None, PlayFrom, GoToAndStop };
  Kind kind = Kind::PlayFrom;
  int frame = 2;

  static TargetStart playFrom(int frame) { return {Kind::PlayFrom, frame}; }
  static TargetStart goTo(int frame) { return {Kind::GoToAndStop, frame}; }
  static TargetStart none() { return {Kind::None, 0}; }
  // Starts `clip` (null: nothing).
  void apply(Clip* clip) const;
};

// One use of item `item` on a target, on view `view`.
struct DropRule {
  int item = 0;
  std::string view;       // label the rule applies on
  std::string target;     // instance of the game clip, or a slot inside it ("zm6.s1")
  std::string flag;       // "obj_hit<J>", filled by the rule
  bool frameTest = true;  // the target (slot) must stand on `restFrame`
  int restFrame = 1;
  std::string hitTest;  // the object whose bounds must meet the picture's; "" = the target
  TargetStart start = TargetStart::playFrom(2);
  bool usesItem = true;  // one unit of the item goes
  // A reusable tool's row: the flags of the tool's whole target set. Once all are set (this row's
  // fill included) the tool leaves the inventory, before the target starts. Empty: a plain row.
  std::vector<std::string> toolSet;
  std::vector<std::string> needs;                  // further flags that must all be set
  std::function<bool(const GameClip&)> condition;  // a level's further test (may be empty)
  std::function<void(GameClip&)> after;            // a level's own follow-up after the fill

  const std::string& hitObject() const { return hitTest.empty() ? target : hitTest; }
};

// One release of a dragged item, as the rules see it.
class DropContext {
 public:
  // `dragged`: the dragged picture itself, hidden by a row that fills (null: none to hide).
  DropContext(GameClip& game, int item, Rect picture, DisplayObject* dragged = nullptr)
      : game(game), item(item), picture(picture), dragged_(dragged) {}

  GameClip& game;
  const int item;      // the dragged item
  const Rect picture;  // the dragged picture's bounds on the stage at the release
  int fills = 0;       // rows filled so far in this release

  // The dragged item still has a unit from this drag (a row that used the last one ends it).
  bool itemHeld() const;
  // Whether `rule` matches this release now, and filling it (sound, flag, unit, start, follow-up).
  bool matches(const DropRule& rule) const;
  void fill(const DropRule& rule);
  // Tries `rule`: fills it when it matches. True when it filled.
  bool tryRule(const DropRule& rule);

 private:
  DisplayObject* dragged_;
};

// A kind of rule tested on every release, in table order.
class ReleaseRule {
 public:
  virtual ~ReleaseRule() = default;
  virtual void onRelease(DropContext& drop) = 0;
};

// A single DropRule as a table entry.
class SingleDrop : public ReleaseRule {
 public:
  explicit SingleDrop(DropRule rule) : rule_(std::move(rule)) {}
  void onRelease(DropContext& drop) override { drop.tryRule(rule_); }
  const DropRule& rule() const { return rule_; }

 private:
  DropRule rule_;
};

struct SlotGroupRule;
class SlotGroup;

// The level's release rules in the order they are tested.
class DropTable {
 public:
  DropTable& add(DropRule rule);
  DropTable& add(SlotGroupRule group);
  DropTable& add(std::shared_ptr<ReleaseRule> rule);

  const std::vector<std::shared_ptr<ReleaseRule>>& rules() const { return rules_; }
  // The group whose clip is `group` ("zm8"), or null.
  SlotGroup* group(std::string_view group) const;

 private:
  std::vector<std::shared_ptr<ReleaseRule>> rules_;
};

// True exactly when Data[prefix + i] is true for every i from first to last (stops at the first
// that is not); false when first > last or a name is not a member of the level state.
bool checkvariables(int first, int last, std::string_view prefix);

// Whether every flag of `flags` is set (an empty list holds; an unknown name does not).
bool allFlagsSet(const std::vector<std::string>& flags);

}  // namespace keyhole

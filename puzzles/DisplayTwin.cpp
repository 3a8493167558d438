/*
 * Rebuilds a picture of a puzzle from the stored level flags. Creation reads the params and hangs
 * scripts on frame 1, the stage frame and the solved frame. Frame 1 lays out the parts first, then
 * jumps at most to the stage frame and from there to the solved one, so the frame scripts do the
 * rest. The params have to be read before the scripts are added, because solvedFrame_ and stage_
 * decide which scripts exist.
 */
#include "puzzles/DisplayTwin.h"

#include <algorithm>

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void DisplayTwin::onCreated() {
  const std::string who = puzzles::describe(*this, "DisplayTwin");
  flag_ = puzzles::positiveParam(*this, "flag");
  // An unknown number becomes 0, which solved() reads as not solved without looking in the store.
  if (!Data::puzzlesolved.has(flag_)) {
    log::warn(who + ": params flag names no puzzlesolved flag; the twin never shows solved");
    flag_ = 0;
  }
  solvedFrame_ = puzzles::positiveParam(*this, "solvedFrame");
  // A missing frame or one past the end falls back to the last: in a 10-frame clip 12 becomes 10.
  if (solvedFrame_ == 0 || solvedFrame_ > totalFrames()) solvedFrame_ = totalFrames();
  if (auto it = params().find("hotspots"); it != params().end() && it->is_object()) {
    for (const auto& [part, flags] : it->items()) hotspots_[part] = puzzles::FlagCondition::read(*it, part, who);
  }
  if (auto it = params().find("layout"); it != params().end() && it->is_object()) {
    for (const auto& [prefix, frames] : it->items()) {
      if (frames.is_array()) layout_[prefix] = frames.get<std::vector<int>>();
    }
  }
  hidden_ = params().value("hidden", std::vector<std::string>{});
  slots_ = paramInts("slots");
  stage_ = puzzles::FlagCondition::read(params(), "stage", who);
  stageUnblocks_ = puzzles::boolParam(*this, "stageUnblocks", false);

  addFrameScript(1, [this] { firstFrame(); });
  // When the solved frame is 2 it keeps that frame for its own script, so no stage script is added
  // there.
  if (!stage_.empty() && totalFrames() >= 2 && solvedFrame_ > 2) addFrameScript(2, [this] { stageFrame(); });
  if (solvedFrame_ > 1) addFrameScript(solvedFrame_, [this] { solvedFrameScript(); });
}

bool DisplayTwin::solved() const { return flag_ != 0 && Data::puzzlesolved[flag_]; }

void DisplayTwin::layOut() {
  for (const auto& [prefix, frames] : layout_) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      DisplayObject* part = findPath(prefix + std::to_string(i + 1));
      // The list starts at part 1: "mc.a" with [3, 9] sends mc.a1 to frame 3 and mc.a2 to 9, or to
      // its last frame if it has fewer.
      if (Clip* c = part ? part->asClip() : nullptr) c->gotoAndStop(std::clamp(frames[i], 1, c->totalFrames()));
    }
  }
  // What the twin hides stands still too: nothing plays where nobody sees it.
  for (const std::string& path : hidden_) {
    DisplayObject* part = findPath(path);
    if (!part) continue;
    part->visible = false;
    if (Clip* c = part->asClip()) c->stop();
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // Position in the list picks the part and the value picks the flag; has() goes first so an
    // unknown number is skipped.
    if (Data::obj_hit.has(slots_[i]) && Data::obj_hit[slots_[i]])
      puzzles::showLastFrame(*this, "s" + std::to_string(i + 1));
  }
}

void DisplayTwin::firstFrame() {
  stop();
  layOut();
  if (!stage_.empty() && stage_.allSet() && totalFrames() >= 2) gotoAndStop(2);
  // The later jump wins: a solved puzzle always ends on the solved frame, without the frames
  // between being played.
  if (solved() && currentFrame() != solvedFrame_) gotoAndStop(solvedFrame_);
  // A solved frame of 1 gets no script of its own in onCreated, so its work is called directly
  // here.
  if (solvedFrame_ == 1 && solved()) solvedFrameScript();
}

void DisplayTwin::stageFrame() {
  stop();
  if (stageUnblocks_) Data::enabletrue();
  // A solved puzzle does not rest on the stage frame, however the clip arrived here.
  if (solved()) gotoAndStop(solvedFrame_);
}

void DisplayTwin::solvedFrameScript() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
  for (const auto& [part, spentBy] : hotspots_) puzzles::hideSpentPart(*this, part, spentBy);
}

puzzles::ParamKeys DisplayTwin::paramKeys() {
  puzzles::ParamKeys s;
  s.key("flag", puzzles::ParamKind::PuzzleFlag)
      .key("solvedFrame", puzzles::ParamKind::Positive)
      .key("hotspots", puzzles::partFlagsCheck())
      .key("layout",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_object()) return "must map part prefixes to lists of frames, not " + v.dump();
             auto frames = puzzles::kindCheck(puzzles::ParamKind::Positives);
             for (const auto& [prefix, f] : v.items()) {
               // The first bad list ends the check, and its prefix goes in front so the message
               // names the entry.
               if (auto fault = frames(f)) return prefix + " " + *fault;
             }
             return std::nullopt;
           })
      .key("hidden", puzzles::ParamKind::Strings)
      .key("slots", puzzles::ParamKind::ObjHits)
      .key("stage", puzzles::ParamKind::Flags)
      .key("stageUnblocks", puzzles::ParamKind::Bool)
      .require("flag");
  return s;
}

}  // namespace keyhole

/*
 * Runs a short timeline that starts the highlights of a room. onCreated() reads the params and
 * ties the steps to frames: frame 1 stops and arms the tap, the tap sets the clip playing, the
 * flash frame starts the highlights that their flag conditions allow, and the end frame turns
 * input on and goes back to frame 1.
 */
#include "puzzles/HotspotReveal.h"

#include <algorithm>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void HotspotReveal::onCreated() {
  if (auto it = params().find("highlights"); it != params().end()) {
    if (it->is_array()) {
      for (const auto& v : *it) {
        if (v.is_string()) highlights_.push_back(v.get<std::string>());
      }
    } else {
      log::warn(puzzles::describe(*this, "HotspotReveal") + ": params highlights must be a list of names");
    }
  }
  flag_ = puzzles::positiveParam(*this, "flag");
  for (auto [key, conditions] : {std::pair{"skipWhen", &skipWhen_}, std::pair{"onlyWhen", &onlyWhen_}}) {
    if (auto it = params().find(key); it != params().end() && it->is_object()) {
      for (const auto& [name, flags] : it->items()) {
        (*conditions)[name] = puzzles::FlagCondition::read(*it, name, puzzles::describe(*this, "HotspotReveal"));
      }
    }
  }
  // A shorter clip ends on its own last frame: with 4 frames the flash comes on 3 and the end on
  // 4. With 3 or 2 frames the end script does both, and with one frame neither is added.
  const int end = std::min(kEndFrame, totalFrames());
  addFrameScript(1, [this] { restFrame(); });
  if (end > kFlashFrame) addFrameScript(kFlashFrame, [this] { flashFrame(); });
  if (end > 1)
    addFrameScript(end, [this, end] {
      if (end <= kFlashFrame) flashFrame();
      endFrame();
    });
}

void HotspotReveal::restFrame() {
  stop();
  DisplayObject* tap = find("mc");
  if (!tap) {
    log::warn(puzzles::describe(*this, "HotspotReveal") + ": no tap part mc");
    return;
  }
  puzzles::armTap(*this, *tap, PointerKind::Click, "revealFun", [this] { revealFun(); });
}

void HotspotReveal::revealFun() {
  // Taps count only at rest on frame 1, so a second tap during the flash neither restarts it nor
  // writes the flag again.
  if (currentFrame() != 1 || isPlaying()) return;
  if (flag_ != 0) {
    puzzles::playsound(*this, "draw");
    puzzles::writeFlag(*this, "open" + std::to_string(flag_));
  }
  play();
}

void HotspotReveal::flashFrame() {
  GameClip* game = puzzles::gameOf(*this);
  // With no game clip nothing is highlighted, but the timeline still runs on to endFrame().
  if (!game) return;
  for (const std::string& name : highlights_) {
    // An empty flag list counts as all set: under skipWhen it keeps the highlight off for good,
    // while under onlyWhen it holds nothing back.
    if (auto skip = skipWhen_.find(name); skip != skipWhen_.end() && skip->second.allSet()) continue;
    if (auto only = onlyWhen_.find(name); only != onlyWhen_.end() && !only->second.allSet()) continue;
    DisplayObject* found = game->findPath(name);
    // Only a plain name gets the second lookup with findDeep(); a dotted path is tried as written
    // and nowhere else.
    if (!found && name.find('.') == std::string::npos) found = game->findDeep(name);
    if (Clip* highlight = found ? found->asClip() : nullptr) {
      highlight->gotoAndPlay(2);
    } else {
      log::debug(puzzles::describe(*this, "HotspotReveal") + ": no highlight " + name + " on this view");
    }
  }
}

void HotspotReveal::endFrame() {
  stop();
  Data::enabletrue();
  gotoAndStop(1);
}

puzzles::ParamKeys HotspotReveal::paramKeys() {
  // Shared by skipWhen and onlyWhen. It stops at the first bad entry and puts the highlight's name
  // before the fault, so the log shows which one to mend.
  auto highlightFlags = [](const nlohmann::json& v) -> std::optional<std::string> {
    if (!v.is_object()) return "must map highlight names to flag names, not " + v.dump();
    auto flags = puzzles::kindCheck(puzzles::ParamKind::Flags);
    for (const auto& [name, f] : v.items()) {
      if (auto fault = flags(f)) return name + " " + *fault;
    }
    return std::nullopt;
  };
  puzzles::ParamKeys s;
  s.key("highlights", puzzles::ParamKind::Strings)
      .key("flag", puzzles::ParamKind::OpenFlag)
      .key("skipWhen", highlightFlags)
      .key("onlyWhen", highlightFlags);
  return s;
}

}  // namespace keyhole

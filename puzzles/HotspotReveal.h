#pragma once
// The room's "where can I tap" button: a tap on its part `mc` flashes the highlight of every
// hotspot of the room once (each played from its frame 2), then the clip returns to rest. Changes
// nothing in the game. Owned by the display tree (one per room, created afresh on each visit).
//
// Params: "highlights" [names on the game clip, in the order they start]; a name may be a dotted
// path ("zm1.zom30") for a highlight held inside another clip. A highlight that the view hid stays
// hidden; one that is missing is skipped. "flag" N: each tap also sets and stores open<N> (a mark
// that the room's spots were asked for; nothing reads it). "skipWhen" {"zom14": [flag names], ..}: a
// listed highlight is not started while all its flags are set (the way it shows is already spent).
// "onlyWhen" {"zom23": [flag names], ..}: a listed highlight is started only once all its flags are
// set (the way it shows is not there before).
//
// Frames: 1 rest (armed), 2 reached by the tap, 3 the highlights start, 6 stop, input on, back to 1.

#include <map>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class HotspotReveal : public Clip {
 public:
  static constexpr int kFlashFrame = 3;
  static constexpr int kEndFrame = 6;

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // The tap on `mc`: plays the flash, unless one is already running.
  void revealFun();
  const std::vector<std::string>& highlights() const { return highlights_; }

 private:
  void restFrame();
  void flashFrame();
  void endFrame();

  std::vector<std::string> highlights_;
  int flag_ = 0;
  std::map<std::string, puzzles::FlagCondition> skipWhen_;
  std::map<std::string, puzzles::FlagCondition> onlyWhen_;
};

}  // namespace keyhole

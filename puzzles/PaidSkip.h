#pragma once
// The pay-to-skip add-on of a puzzle clip: its part `skip` (one frame per language) opens the level
// root's `skippanel`; a confirm there spends 25 of the shell's coins and solves the puzzle without
// playing it. Owned by the puzzle clip that carries the part; set up on the clip's playing frame.
//
// Params read from the puzzle clip: "skipPrerequisites" (flag names that must be set for the
// button to show), "skipSound" (false: the confirm plays nothing; "but2" otherwise) and
// "skipLanguage" (false: the button keeps its drawn caption instead of the language's frame).
//
// The panel's confirm `btnok` carries at most one confirm, that of the clip that opened the panel
// last. A confirm checks again before it charges: a clip that is gone or already solved puts the
// panel away and charges nothing, and too few coins bring the earn offer back instead.

#include <functional>
#include <memory>

#include "puzzles/FlagCondition.h"

namespace keyhole {

class Clip;
class DisplayObject;

class PaidSkip {
 public:
  static constexpr int kPrice = 25;
  static constexpr const char* kConfirmKey = "skipok_btfun1";
  static constexpr const char* kOpenKey = "puzzle_Func";

  // `owner` is the puzzle clip; `solved` tells whether its puzzle is already solved; `confirmed`
  // runs the clip's skip success (items, flag, reveal).
  void attach(Clip& owner, std::function<bool()> solved, std::function<void()> confirmed);

  // The playing frame's set-up: hide `skip`; with the shell, show the language's frame, and show
  // and arm the button once the prerequisites hold. A clip without a `skip` part does nothing.
  void setUp();
  // Hides the button (the solved end shows none).
  void hide();

  // Tap on `skip`: opens the skip panel with this clip's confirm, or the earn offer.
  void puzzle_Func();
  // Press on the panel's `btnok`.
  void skipok_btfun1();

  bool hasButton() const;

 private:
  Clip* owner() const;
  void putPanelAway();
  void offerEarn();

  std::weak_ptr<DisplayObject> owner_;
  std::function<bool()> solved_;
  std::function<void()> confirmed_;
  puzzles::FlagCondition prerequisites_;
  bool sound_ = true;
  bool language_ = true;
};

}  // namespace keyhole

#pragma once
// The quit dialog `gamesClose_mc` and its two openers: the device back key (handleKeys), whose
// default action is always prevented, and the quit button (chandleKeys). Each opening arms only
// its opener's yes/no pair: outside a level the back key's yes ends the app and the quit button's
// yes only puts the dialog away; on the host screen either yes leaves the level for the map.
// A view over Main and the dialog, made on the spot; the armed pair lives on the buttons.

#include "platform/display/Events.h"
#include "platform/display/Geometry.h"

namespace keyhole {

class Clip;

namespace shell {

class Main;

enum class QuitOpener { BackKey, QuitButton };

class QuitDialog {
 public:
  static constexpr Point kShown{400, 260};
  static constexpr Point kAway{400, 1200};

  explicit QuitDialog(Main& main) : main_(main) {}

  Clip* dialog() const;  // null where the screen has none

  // The back key only: opens the dialog and keeps the key from doing anything else.
  void handleKeys(KeyEvent& event);
  // The quit button.
  void chandleKeys();
  // Shows the dialog for this screen and arms `opener`'s pair (the other pair is disarmed).
  void open(QuitOpener opener);

  void yesFunclose1();
  void noFunclose1();
  void cyesFunclose1();
  void cnoFunclose1();

  // The pair the buttons carry now, if any.
  bool armed(QuitOpener opener) const;

 private:
  void putAway();
  Main& main_;
};

}  // namespace shell
}  // namespace keyhole

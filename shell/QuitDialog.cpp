/*
 * Shows the quit dialog and sends its answers to the method that fits whoever opened it. Both
 * openers go through open, which picks the frame, moves the dialog into view and swaps the
 * listeners on the yes and no buttons. An answer first puts the dialog away and then, depending on
 * the current screen, leaves the level, asks the app to quit or does nothing more.
 */
#include "shell/QuitDialog.h"

#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/host/Lifecycle.h"
#include "shell/LevelHost.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

// One opener's listener keys with the methods behind them; open adds and removes listeners by
// these keys, and armed looks for them.
struct Pair {
  const char* yes;
  const char* no;
  void (QuitDialog::*onYes)();
  void (QuitDialog::*onNo)();
};

Pair pairOf(QuitOpener opener) {
  if (opener == QuitOpener::BackKey) {
    return {"yesFunclose1", "noFunclose1", &QuitDialog::yesFunclose1, &QuitDialog::noFunclose1};
  }
  return {"cyesFunclose1", "cnoFunclose1", &QuitDialog::cyesFunclose1, &QuitDialog::cnoFunclose1};
}

}  // namespace

Clip* QuitDialog::dialog() const {
  DisplayObject* found = main_.find("gamesClose_mc");
  return found ? found->asClip() : nullptr;
}

void QuitDialog::handleKeys(KeyEvent& event) {
  if (event.key != Key::Back) return;
  // Whatever happens below, the platform's own back action never runs.
  event.preventDefault();
  open(QuitOpener::BackKey);
}

void QuitDialog::chandleKeys() { open(QuitOpener::QuitButton); }

void QuitDialog::open(QuitOpener opener) {
  Clip* d = dialog();
  if (!d) return;
  d->gotoAndStop(main_.currentLabel() == "game" ? 2 : 1);
  d->x = kShown.x;
  d->y = kShown.y;
  const Pair mine = pairOf(opener);
  const Pair other = pairOf(opener == QuitOpener::BackKey ? QuitOpener::QuitButton : QuitOpener::BackKey);
  DisplayObject& yes = d->child("yes_btn");
  DisplayObject& no = d->child("no_btn");
  // Without this a dialog opened by the back key and then by the quit button would still carry
  // yesFunclose1, and a yes outside a level would end the app.
  yes.removeListener(PointerKind::Release, other.yes);
  no.removeListener(PointerKind::Release, other.no);
  yes.buttonMode = no.buttonMode = true;
  // Copied so that the handlers hold their own method pointers; the local pair is gone by the time
  // a button is released.
  auto onYes = mine.onYes;
  auto onNo = mine.onNo;
  yes.addListener(PointerKind::Release, mine.yes, main_.handler([onYes](Main& m) { (QuitDialog(m).*onYes)(); }));
  no.addListener(PointerKind::Release, mine.no, main_.handler([onNo](Main& m) { (QuitDialog(m).*onNo)(); }));
}

bool QuitDialog::armed(QuitOpener opener) const {
  Clip* d = dialog();
  if (!d) return false;
  const Pair pair = pairOf(opener);
  DisplayObject* yes = d->find("yes_btn");
  DisplayObject* no = d->find("no_btn");
  return yes && no && yes->hasListener(PointerKind::Release, pair.yes) &&
         no->hasListener(PointerKind::Release, pair.no);
}

void QuitDialog::putAway() {
  // Only the position changes. The listeners stay on the buttons, so armed still reports the last
  // pair after the dialog is put away.
  if (Clip* d = dialog()) {
    d->x = kAway.x;
    d->y = kAway.y;
  }
}

void QuitDialog::yesFunclose1() {
  putAway();
  if (main_.currentLabel() == "game") {
    main_.levelHost().levelSelectfun();
    return;
  }
  if (Lifecycle* life = runtime().lifecycle) life->requestQuit();
}

void QuitDialog::noFunclose1() { putAway(); }

void QuitDialog::cyesFunclose1() {
  putAway();
  if (main_.currentLabel() == "game") main_.levelHost().levelSelectfun();
}

void QuitDialog::cnoFunclose1() { putAway(); }

// --- Main's entry point ---

void Main::handleKeys(KeyEvent& event) { QuitDialog(*this).handleKeys(event); }

}  // namespace keyhole::shell

#pragma once
// The root of every level package (class "LevelRoot"): holds the game clip `gameMc` and the two pay
// panels `hintpanel` and `skippanel`, and links the level to the shell (`theParent`) when it is
// added to the stage. Owned by whoever hosts the package (the shell's host clip, or a test).

#include "platform/display/Clip.h"

namespace keyhole {

class GameClip;
class ShellServices;

class LevelRoot : public Clip {
 public:
  static constexpr int kSkipPrice = 25;

  void onCreated() override;
  void onAddedToStage() override;

  // The root was added to the stage: link the shell and hide its loading animation, once.
  void onAdded();

  GameClip* gameMc() const;
  Clip* hintpanel() const;
  Clip* skippanel() const;

  // The shell that hosts the level; null until the root is added under one, and for good when the
  // package runs by itself. Not owned: the shell outlives every level it hosts.
  ShellServices* theParent = nullptr;

  // Release on a panel's `close_bt`: hides both panels.
  void skippanelclose_btfun1();
  // Press on a panel's `btnearn`: hides both panels and opens the shell's earn panel.
  void btnearn_btfun1();

  // Arming the two root handlers on a panel's buttons (the hint and skip offers use these); arming
  // again changes nothing.
  void armClose(Clip& panel);
  void armEarn(Clip& panel);

 private:
  void firstFrame();

  bool listening_ = false;
};

}  // namespace keyhole

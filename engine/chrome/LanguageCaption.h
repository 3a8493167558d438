#pragma once
// A caption in the player's language: frame n shows language n (1 to 20), frame 1 when no language
// can be read. The language is read once, one tick after the caption appears on the stage, through
// the level root's shell link: a caption made before the shell attached the level (the title, built
// with the package) reads it once the level is on the stage. Its texts are the caption table's for
// its symbol, in the level's section (the scene's own texts when the table has none). Owned by the
// display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class LanguageCaption : public Clip {
 public:
  void onCreated() override;
  void onAddedToStage() override;

  // The caption update: the shell's language, or frame 1 without a shell.
  void fun();

 private:
  // The read one tick later, bound to this caption (dropped when its view goes first).
  void readLater();

  bool waitingForStage_ = false;
};

}  // namespace keyhole

#pragma once
// A caption in the player's language: frame n shows language n (1 to 20), frame 1 when no language
// can be read. The language is read once, one tick after the caption appears, through the level
// root's shell link. Its texts are the caption table's for its symbol, in the level's section
// (the scene's own texts when the table has none). Owned by the display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class LanguageCaption : public Clip {
 public:
  void onCreated() override;

  // The caption update: the shell's language, or frame 1 without a shell.
  void fun();
};

}  // namespace keyhole

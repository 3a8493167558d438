#pragma once
// The title's continue panel `continue_btn1` (class "ContinuePanel"): hides itself on its first
// frame; the title's play button shows it and wires its `continue_btn` and `play_btn`.
// Owned by the display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class ContinuePanel : public Clip {
 public:
  void onCreated() override;
};

}  // namespace keyhole

#pragma once
// The pause layer `pauseBg` (class "PausePanel"): hidden on its first frame; while it shows the game
// is paused. A click on its child `btn` resumes through the game clip. Owned by the display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class PausePanel : public Clip {
 public:
  void onCreated() override;
};

}  // namespace keyhole

#pragma once
// The hint button `hint_btn` (class "HintButton"): a click on its child `mc` asks the game clip for
// the hint of the view on screen. The views' scripts show and hide it. Owned by the display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class HintButton : public Clip {
 public:
  void onCreated() override;
};

}  // namespace keyhole

#pragma once
// A link button to the maker's social pages: child `tweeterBtn` (handler `tweeterfunc`, setting
// "tweeterPageLink") and/or child `faceBtn` (`facebookfunc`, "facePageLink"), whichever the clip
// holds. No state; two taps open two windows. Owned by the display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class SocialLinkButton : public Clip {
 public:
  void onCreated() override;
};

}  // namespace keyhole

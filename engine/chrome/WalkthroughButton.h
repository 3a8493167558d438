#pragma once
// A level's own walkthrough button: child `walkthrough` (handler `walkthroughfunc`) opens page
// "page" (1-based, default 1) of the level's list "levelWalkthroughPages.<level>"; the level is the
// game clip's, or params "level". No state; two taps open two windows. Owned by the display tree.

#include <string>

#include "platform/display/Clip.h"

namespace keyhole {

class WalkthroughButton : public Clip {
 public:
  void onCreated() override;
  // The settings key of the level's pages ("levelWalkthroughPages.5").
  std::string pagesKey() const;
};

}  // namespace keyhole

#pragma once
// The small button clips of the shell's screens whose only code wires one button to the shell:
// the host screen's walkthrough button, the menu and quit buttons, and the store link buttons.
// Each arms its button on its first frame; owned by the screen that places it.

#include "platform/display/Clip.h"

namespace keyhole::shell {

// A click on its child `walk_bt` opens the hosted level's walkthrough.
class HostWalkthroughButton : public Clip {
 public:
  void onCreated() override;
};

// A press on its child `mc` opens the options panel.
class MenuButton : public Clip {
 public:
  void onCreated() override;
};

// A press on its child `mc` opens the quit dialog with the quit button's pair.
class QuitButton : public Clip {
 public:
  void onCreated() override;
};

// Opens a store page: params "link" is "rateUs" or "moreGames" (with "index" 1 to 3). With params
// "button": "mc" a press on that child opens it, otherwise a click on the clip itself.
class StoreLinkButton : public Clip {
 public:
  void onCreated() override;

 private:
  void openIt() const;
};

}  // namespace keyhole::shell

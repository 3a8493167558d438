#pragma once
// The options panel `optionPanel`: the music switch `mute_mc` and the effects switch `sound_mc`
// (each acts only while its picture agrees with its field), the language button, the earn button
// and the help page; and the music rule after a rewarded video. OptionsPanel is a view over Main and
// the panel on the current screen, made on the spot; OptionsPanelClip is the panel's own timeline
// (options page and help page), owned by the screen that places it.

#include "platform/display/Clip.h"

namespace keyhole {

class Container;

namespace shell {

class Main;

class OptionsPanel {
 public:
  explicit OptionsPanel(Main& main) : main_(main) {}

  Container* panel() const;  // optionPanel on the current screen, or null

  // Shows the panel and arms its switches, close and language buttons.
  void Menu_btfun();
  void mutefunbt2();
  void sound_mcfunbt2();
  void closebtfun();
  void langmcfunbt2();
  // After a rewarded video's reward: the host screen's music follows the music switch.
  void soundcontinueFun();

 private:
  Clip* part(const char* name) const;  // a clip of the panel, or null
  Main& main_;
};

// Frame 1, the options page: stops and arms the earn and help buttons. Frame 2, the help page:
// arms the way back.
class OptionsPanelClip : public Clip {
 public:
  void onCreated() override;
};

}  // namespace shell
}  // namespace keyhole

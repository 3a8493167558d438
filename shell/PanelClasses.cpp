/*
 * Ties the class names used by the shell's scene to the C++ classes of the panels and small
 * buttons; addShellClasses calls it after adding the basic clip kinds, so a single call there
 * fills the whole registry.
 */
#include "shell/PanelClasses.h"

#include "platform/timeline/ClassRegistry.h"
#include "shell/EarnPanel.h"
#include "shell/Language.h"
#include "shell/LinkButtons.h"
#include "shell/OptionsPanel.h"
#include "shell/PrizeWheel.h"

namespace keyhole::shell {

void addPanelClasses(ClassRegistry& classes) {
  classes.add<EarnPanelClip>("EarnPanelClip");
  classes.add<PrizeWheelClip>("PrizeWheelClip");
  classes.add<OptionsPanelClip>("OptionsPanelClip");
  classes.add<LanguagePanel>("LanguagePanel");
  classes.add<LanguageCaption>("LanguageCaption");
  classes.add<HostWalkthroughButton>("HostWalkthroughButton");
  classes.add<MenuButton>("MenuButton");
  classes.add<QuitButton>("QuitButton");
  classes.add<StoreLinkButton>("StoreLinkButton");
}

}  // namespace keyhole::shell

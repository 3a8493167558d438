/*
 * Ties the names of the four level chrome clips to their classes in the registry it is handed, so
 * that a scene can create them by name.
 */
#include "engine/chrome/ChromeClasses.h"

#include "engine/chrome/LanguageCaption.h"
#include "engine/chrome/SiteLinkButton.h"
#include "engine/chrome/SocialLinkButton.h"
#include "engine/chrome/WalkthroughButton.h"
#include "platform/timeline/ClassRegistry.h"

namespace keyhole {

void registerChromeClasses(ClassRegistry& classes) {
  classes.add<LanguageCaption>("LanguageCaption");
  classes.add<SiteLinkButton>("SiteLinkButton");
  classes.add<SocialLinkButton>("SocialLinkButton");
  classes.add<WalkthroughButton>("WalkthroughButton");
}

}  // namespace keyhole

#pragma once
// The level chrome clips a level package registers before loading its scene: "LanguageCaption",
// "SiteLinkButton", "SocialLinkButton", "WalkthroughButton".

namespace keyhole {

class ClassRegistry;

void registerChromeClasses(ClassRegistry& classes);

}  // namespace keyhole

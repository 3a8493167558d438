#pragma once
// Registers the clip classes of the shell's panels and small buttons (earn panel, prize wheel,
// options and language panels, language captions, walkthrough, menu, quit and store link buttons)
// with the registry the shell's scene binds to.

namespace keyhole {
class ClassRegistry;
}

namespace keyhole::shell {

void addPanelClasses(ClassRegistry& classes);

}  // namespace keyhole::shell

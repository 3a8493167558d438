/*
 * Turns the whole clip into a link button on frame 1, its `root` param choosing the settings key.
 */
#include "engine/chrome/SiteLinkButton.h"

#include "engine/chrome/ChromeLinks.h"

namespace keyhole {

void SiteLinkButton::onCreated() {
  addFrameScript(1, [this] {
    auto it = params().find("root");
    // A `root` that is absent or not a boolean, such as 1, counts as false.
    const bool rootPage = it != params().end() && it->is_boolean() && it->get<bool>();
    if (rootPage) {
      buttonMode = true;
      chrome::armLink(*this, "homefunc", *this, "siteRootLink");
    } else {
      chrome::armLink(*this, "fun", *this, "siteHomeLink");
    }
  });
}

}  // namespace keyhole

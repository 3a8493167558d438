/*
 * Arms whichever of its two named children the clip holds, each with its own settings key, when
 * frame 1 runs.
 */
#include "engine/chrome/SocialLinkButton.h"

#include "engine/chrome/ChromeLinks.h"
#include "platform/core/Log.h"

namespace keyhole {

void SocialLinkButton::onCreated() {
  addFrameScript(1, [this] {
    DisplayObject* tweeter = find("tweeterBtn");
    DisplayObject* face = find("faceBtn");
    if (tweeter) chrome::armLink(*tweeter, "tweeterfunc", *this, "tweeterPageLink");
    if (face) chrome::armLink(*face, "facebookfunc", *this, "facePageLink");
    // One child alone is enough; the warning needs both to be absent.
    if (!tweeter && !face) log::warn(name() + ": a social link button without tweeterBtn or faceBtn");
  });
}

}  // namespace keyhole

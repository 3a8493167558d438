/*
 * Finds the level root and shell above a chrome clip and opens web links by settings key.
 * armLink() puts a click handler on a part, and the tap runs openLink(), which climbs to the root
 * for the sound and then reads the address from the runtime's settings.
 */
#include "engine/chrome/ChromeLinks.h"

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/Settings.h"

namespace keyhole::chrome {

LevelRoot* rootOf(const DisplayObject& from) {
  // The climb starts at the clip itself, so a root passed in finds itself; a clip with no
  // LevelRoot above it yields null.
  for (const DisplayObject* at = &from; at != nullptr; at = at->parent()) {
    if (auto* root = dynamic_cast<const LevelRoot*>(at)) return const_cast<LevelRoot*>(root);
  }
  return nullptr;
}

ShellServices* shellOf(const DisplayObject& from) {
  LevelRoot* root = rootOf(from);
  return root ? root->theParent : nullptr;
}

void openLink(const DisplayObject& from, const std::string& settingsKey, int index) {
  if (LevelRoot* root = rootOf(from)) {
    if (GameClip* game = root->gameMc()) game->playsound("but1");
  }
  const Settings* settings = runtime().settings;
  LinkOpener* links = runtime().links;
  if (!settings || !links) {
    log::warn(from.name() + ": no settings or link opener; link " + settingsKey + " not opened");
    return;
  }
  std::string url;
  try {
    // A negative index reads the setting as one string, any other as a 0-based place in a list:
    // index 2 in a list of two logs "no page 3".
    if (index < 0) {
      url = settings->string(settingsKey);
    } else {
      std::vector<std::string> pages = settings->stringList(settingsKey);
      if (index >= static_cast<int>(pages.size())) {
        log::warn(from.name() + ": setting " + settingsKey + " has no page " + std::to_string(index + 1));
        return;
      }
      url = pages[static_cast<std::size_t>(index)];
    }
  } catch (const SettingsError& e) {
    log::warn(from.name() + ": " + e.what());
    return;
  }
  links->open(url);
}

void armLink(DisplayObject& part, const std::string& key, const DisplayObject& owner, std::string settingsKey,
             int index) {
  // The handler keeps a bare pointer to the owner, so it relies on the owner also being passed to
  // addListener() to bound its life.
  const DisplayObject* from = &owner;
  part.addListener(
      PointerKind::Click, key,
      [from, settingsKey = std::move(settingsKey), index](PointerEvent&) { openLink(*from, settingsKey, index); },
      owner);
}

}  // namespace keyhole::chrome

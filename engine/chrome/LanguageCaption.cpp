#include "engine/chrome/LanguageCaption.h"

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "engine/chrome/CaptionTexts.h"
#include "engine/chrome/ChromeLinks.h"
#include "platform/core/Runtime.h"
#include "platform/package/ShellServices.h"
#include "platform/text/CaptionTable.h"
#include "platform/time/Scheduler.h"

namespace keyhole {

using chrome::captionSection;
using chrome::captionTable;

void LanguageCaption::onCreated() {
  addFrameScript(1, [this] {
    stop();
    // The texts come from the translators' table, under the level's own section.
    if (const CaptionTable* table = captionTable()) {
      LevelRoot* root = chrome::rootOf(*this);
      if (GameClip* game = root ? root->gameMc() : nullptr) table->applyTo(*this, captionSection(game->level()));
    }
    // Not at once: the level root may not have found the shell yet when this frame first runs. A
    // level is built before the shell attaches it: its title captions wait for the stage, where the
    // level root has linked the shell.
    if (onStage()) {
      readLater();
    } else {
      waitingForStage_ = true;
    }
  });
}

void LanguageCaption::onAddedToStage() {
  Clip::onAddedToStage();
  if (!waitingForStage_) return;
  waitingForStage_ = false;
  readLater();
}

void LanguageCaption::readLater() {
  if (Scheduler* clock = runtime().scheduler) clock->delay(0, shared_from_this(), [this] { fun(); });
}

void LanguageCaption::fun() {
  ShellServices* shell = chrome::shellOf(*this);
  if (!shell) return;
  const int language = shell->langvar();
  gotoAndStop(language >= 1 && language <= totalFrames() ? language : 1);
}

}  // namespace keyhole

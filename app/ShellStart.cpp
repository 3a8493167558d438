/*
 * Brings the shell up in a fixed order: read the scene text, load it against the registered
 * classes, create the root, stage it, then start it. A failure before staging returns a message
 * and leaves the stage untouched.
 */
#include "app/ShellStart.h"

#include <exception>
#include <memory>
#include <optional>

#include "platform/core/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole::app {

std::string startShell(const std::string& scenePath, const shell::StartOptions& options, Stage& stage) {
  std::string why;
  std::optional<std::string> text = readTextFile(scenePath, kSceneFileCap, &why);
  if (!text) return scenePath + ": cannot read the scene file: " + why;

  ClassRegistry classes;
  // The registry has to be filled before the load below, which takes it to bind the scene's
  // classes.
  shell::registerClasses(classes);
  std::shared_ptr<SymbolLibrary> library;
  try {
    library = SymbolLibrary::load(*text, scenePath, classes);
  } catch (const SceneError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return scenePath + ": " + e.what();
  }
  std::shared_ptr<DisplayObject> root;
  try {
    root = library->createRoot();
  } catch (const std::exception& e) {
    return scenePath + ": symbol " + library->rootSymbol() + ": " + e.what();
  }
  Clip* clip = root ? root->asClip() : nullptr;
  if (!clip) return scenePath + ": symbol " + library->rootSymbol() + ": the root is not a clip";
  // Paths in play scripts and messages then read "shell.continue_btn".
  if (root->name().empty()) root->setName("shell");
  stage.addChild(root);
  // Start options and frame scripts must be in place before enterFirstFrame, or frame 1 would run
  // without them.
  shell::start(*clip, options);
  clip->enterFirstFrame();
  return "";
}

}  // namespace keyhole::app

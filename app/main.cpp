// keyhole: a touch room-escape game. Parses the command line, builds the services, loads the
// shell's scene file and hands over to the window or to the headless play-script runner.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ShellEntry.h"
#include "app/ShellStart.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/core/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/host/AppServices.h"
#include "platform/host/DisplayCheck.h"
#include "platform/host/HeadlessFrontEnd.h"
#include "platform/host/WindowFrontEnd.h"
#include "platform/store/DataFolderLock.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"

#ifndef KEYHOLE_DEFAULT_ASSET_DIR
#define KEYHOLE_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

constexpr int kBadStart = 2;    // bad command line, settings or scene file
constexpr int kNoDisplay = 1;   // no window could be opened
constexpr int kFolderBusy = 1;  // another copy of the game holds the data folder

int fail(const std::string& why) {
  std::cerr << "keyhole: " << keyhole::oneLine(why) << "\n";
  return kBadStart;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  keyhole::app::Parsed parsed = keyhole::app::parseCommandLine(args);
  if (parsed.error) {
    std::cerr << "keyhole: " << keyhole::oneLine(*parsed.error) << "\n" << keyhole::app::usage();
    return kBadStart;
  }
  const keyhole::app::Options& o = parsed.options;
  if (o.help) {
    std::cout << keyhole::app::usage();
    return 0;
  }

  keyhole::AppConfig config;
  config.headless = o.headless;
  config.settingsPath = o.settingsPath;
  config.dataDir = o.dataDir.empty() ? keyhole::app::defaultDataDir() : o.dataDir;
  if (config.dataDir.empty()) return fail("no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir DIR");

  // One copy of the game per data folder, held until the process ends: two copies writing one
  // folder's stores would tear each other's saves. A second copy leaves everything as it is.
  keyhole::DataFolderLock folder = keyhole::DataFolderLock::acquire(config.dataDir);
  switch (folder.state()) {
    case keyhole::DataFolderLock::State::Held:
      break;
    case keyhole::DataFolderLock::State::Busy:
      std::cerr << "keyhole: " << keyhole::oneLine(folder.why()) << "\n";
      return kFolderBusy;
    case keyhole::DataFolderLock::State::Unlocked:
      keyhole::log::warn(folder.why());
      break;
    case keyhole::DataFolderLock::State::Failed:
      return fail(folder.why());
  }

  // Without a display there is nothing to show the game in: say so before the sound or anything
  // else starts, rather than run with no window.
  if (!o.headless) {
    std::string why;
    if (!keyhole::displayAvailable(&why)) {
      std::cerr << "keyhole: " << keyhole::oneLine(why) << "\n";
      return kNoDisplay;
    }
  }

  try {
    keyhole::AppServices services(config);
    keyhole::shell::StartOptions start;
    start.level = o.level;
    start.today = o.today;
    const std::string scene = o.shellScene.empty() ? std::string(KEYHOLE_DEFAULT_SHELL_SCENE) : o.shellScene;
    std::string problem = keyhole::app::startShell(scene, start, services.stage());
    if (!problem.empty()) return fail(problem);

    // Pictures named by scene files are looked up in the app's assets (levels ship theirs there too).
    keyhole::RenderOptions render;
    render.pictureFolders = {KEYHOLE_DEFAULT_ASSET_DIR};
    int status = 0;
    if (o.headless) {
      keyhole::HeadlessFrontEnd headless(services, render);
      status = headless.play(o.playScript, o.screenshotDir);
    } else {
      keyhole::WindowFrontEnd window(services, render);
      std::string why;
      if (!window.open(&why)) {
        std::cerr << "keyhole: " << keyhole::oneLine(why) << "\n";
        return kNoDisplay;
      }
      if (o.quitAfterFrames >= 0) window.quitAfterFrames(o.quitAfterFrames);
      status = window.run();
      // From here on nothing waits for threads still loading or opening (BackgroundWork.h).
      keyhole::background::leaveSoon();
    }
    services.shutdown();
    // A window's run leaves here, the stores saved: the exit-time clean-up would only wait, for
    // libraries still loading off the frame thread (the dynamic loader's lock) and for the sound
    // driver's threads, and the system takes back the window and the device anyway.
    if (!o.headless || keyhole::background::busy()) {
      std::fflush(nullptr);
      std::_Exit(status);
    }
    return status;
  } catch (const keyhole::StartupError& e) {
    return fail(e.what());
  }
}

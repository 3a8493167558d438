/*
 * Runs a play script against the app's services with no window and turns the outcome into an
 * exit-style result. play() gathers borrowed pointers to the services into a context, hands it to
 * a runner that lives for that one call, and reports success on stdout or the failing line on
 * stderr. Screenshots the script asks for come back here and share one renderer.
 */
#include "platform/host/HeadlessFrontEnd.h"

#include <iostream>

#include "platform/core/OneLine.h"
#include "platform/host/AppServices.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/PlayRunner.h"
#include "platform/links/LinkOpener.h"
#include "platform/render/OffscreenRenderer.h"

namespace keyhole {

HeadlessFrontEnd::HeadlessFrontEnd(AppServices& services, RenderOptions options)
    : services_(services), options_(std::move(options)) {}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

bool HeadlessFrontEnd::screenshot(const std::string& path, std::string* why) {
  if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>(options_);
  return offscreen_->savePng(services_.stage(), path, why);
}

int HeadlessFrontEnd::play(const std::string& scriptPath, const std::string& screenshotDir) {
  PlayContext ctx;
  ctx.loop = &services_.loop();
  ctx.stage = &services_.stage();
  ctx.stores = &services_.stores();
  ctx.reachability = &services_.reachability();
  ctx.hooks = &services_.playHooks();
  ctx.audio = &services_.audio();
  // The headless run records links instead of opening them; the script checks what was opened.
  if (auto* links = dynamic_cast<RecordingLinkOpener*>(&services_.links())) ctx.openedLinks = &links->opened();
  ctx.screenshot = [this](const std::string& path, std::string* why) { return screenshot(path, why); };
  // An empty folder name leaves the context's own setting in place instead of overwriting it with
  // nothing.
  if (!screenshotDir.empty()) ctx.screenshotDir = screenshotDir;
  PlayRunner runner(ctx);
  PlayRunner::Outcome outcome = runner.runFile(scriptPath);
  if (!outcome.ok) {
    std::cerr << oneLine(outcome.message) << "\n";
    return 1;
  }
  std::cout << scriptPath << ": every line held (" << services_.loop().ticks() << " frames)\n";
  return 0;
}

}  // namespace keyhole

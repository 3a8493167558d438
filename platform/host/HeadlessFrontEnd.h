#pragma once
// The front end without a window: virtual time, input from a play script, screenshots drawn
// offscreen. Owned by main(); borrows the app's services.

#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace keyhole {

class AppServices;
class OffscreenRenderer;

class HeadlessFrontEnd {
 public:
  explicit HeadlessFrontEnd(AppServices& services, RenderOptions options = {});
  ~HeadlessFrontEnd();

  // Runs the script. 0 when every line held; otherwise the failing line was printed on stderr and
  // the result is 1.
  int play(const std::string& scriptPath, const std::string& screenshotDir);

  // Draws the stage into a PNG (the software renderer is made on first use).
  bool screenshot(const std::string& path, std::string* why);

 private:
  AppServices& services_;
  RenderOptions options_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace keyhole

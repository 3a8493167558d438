#include "platform/host/DisplayCheck.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace keyhole {
namespace {

// Drivers that run without showing anything.
bool invisible(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The compiled-in drivers that can show a window, in SDL's own order. Wayland is left out when
// neither its display nor a runtime folder is set: it could not connect, and its library would
// print an error of its own on the way.
std::string visibleDrivers() {
  const bool wayland = set("WAYLAND_DISPLAY") || set("XDG_RUNTIME_DIR");
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string_view name = SDL_GetVideoDriver(i);
    if (invisible(name) || (name == "wayland" && !wayland)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

std::string noDisplay() {
  std::string where = set("DISPLAY") || set("WAYLAND_DISPLAY")
                          ? std::string("cannot open the display named by DISPLAY or WAYLAND_DISPLAY")
                          : std::string("DISPLAY and WAYLAND_DISPLAY are not set");
  return "no display found (" + where + "); to play a script without a window run keyhole --headless --play FILE";
}

}  // namespace

bool startVideo(std::string* why) {
  const bool chosen = set("SDL_VIDEODRIVER");
  if (!chosen) {
    std::string drivers = visibleDrivers();
    if (drivers.empty()) {
      if (why) *why = noDisplay();
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (why) *why = chosen ? std::string("cannot open a display: ") + SDL_GetError() : noDisplay();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!chosen && (!driver || invisible(driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (why) *why = noDisplay();
    return false;
  }
  return true;
}

namespace {
bool checkHolds = false;  // main thread only, as SDL's video is
}  // namespace

bool displayAvailable(std::string* why) {
  if (checkHolds) return true;
  if (!startVideo(why)) return false;
  checkHolds = true;
  return true;
}

void releaseDisplayCheck() {
  if (!checkHolds) return;
  checkHolds = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace keyhole

#pragma once
// The front end with a window: real time cut into ticks of 24 per second, mouse and the first touch
// as the pointer (in stage coordinates: the 800 x 480 stage is stretched to the window on both
// axes), Escape and the back key as the device back key (the app quits unless a listener prevented
// it), window focus as activate and deactivate, the hand cursor over buttons. Owned by main();
// borrows the app's services.

#include <memory>
#include <string>
#include <thread>

#include "platform/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace keyhole {

class AppServices;

class WindowFrontEnd {
 public:
  explicit WindowFrontEnd(AppServices& services, RenderOptions options = {});
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Opens the window; false with `why` when there is no display (see DisplayCheck.h) or no renderer.
  bool open(std::string* why);
  // Runs until the app quits; returns the exit status.
  int run();
  // Quit `frames` ticks after the first frame was presented (start-up measurements); the moment
  // it was presented is told on stdout as one line "first frame".
  void quitAfterFrames(long long frames) { quitAfter_ = frames; }

 private:
  void handle(const SDL_Event& event);
  void updateScale();
  void render();

  AppServices& services_;
  RenderOptions options_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  double toStageX_ = 1;  // window pixels to stage pixels
  double toStageY_ = 1;
  long long finger_ = -1;  // the touch that is the pointer, -1 when none
  bool fingerDown_ = false;
  long long quitAfter_ = -1;
  std::thread lateLibraries_;  // loads what the first frame did not need
};

}  // namespace keyhole

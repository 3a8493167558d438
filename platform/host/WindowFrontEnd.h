#pragma once
// The front end with a window: real time cut into ticks of 24 per second, mouse and the first touch
// as the pointer (in stage coordinates: the 800 x 480 stage is stretched to the window on both
// axes), Escape and the back key as the device back key (the app quits unless a listener prevented
// it), window focus as activate and deactivate, the hand cursor over buttons. Owned by main();
// borrows the app's services.

#include <cstdint>
#include <functional>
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
class FrameLoop;
class Stage;

class WindowFrontEnd {
 public:
  explicit WindowFrontEnd(AppServices& services, RenderOptions options = {});
  // The loop and the stage it shows, for a run without the app's services (benchmarks).
  WindowFrontEnd(FrameLoop& loop, Stage& stage, RenderOptions options = {});
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Opens the window; false with `why` when there is no display (see DisplayCheck.h) or no renderer.
  bool open(std::string* why);
  // Runs until the app quits; returns the exit status.
  int run();
  // Quit `frames` ticks after the first frame was presented (start-up measurements); the moment
  // it was presented is told on stdout as one line "first frame", and at the end one line
  // "longest frame MS ms, drawing MS ms" gives the longest tick of the run without its drawing
  // (what the frame thread did besides presenting), then the longest drawing.
  void quitAfterFrames(long long frames) { quitAfter_ = frames; }
  // Measuring: `ticks` ticks back to back, the window's events pumped before each, without
  // waiting for the clock; `onTick` gets each tick's time without its drawing, the drawing's, and
  // the time its stores took to hand over (each tick is an event turn of its own: the stores it
  // changed are saved after its frame, as run() does).
  void runUnpaced(long long ticks, const std::function<void(double tickMs, double drawMs, double saveMs)>& onTick);

 private:
  void handle(const SDL_Event& event);
  void updateScale();
  void render();
  void loadLateLibraries();

  FrameLoop& loop_;
  Stage& stage_;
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
  std::thread earlyFonts_;
  std::thread lateLibraries_;                   // loads what the first frame did not need
  static constexpr long long kTrimTicks = 240;  // ten seconds at 24 ticks a second
  long long trimmedAt_ = 0;
  std::uint64_t drawCounts_ = 0;  // performance-counter time spent drawing, all frames
};

}  // namespace keyhole

#include "platform/host/WindowFrontEnd.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "platform/audio/MixerApi.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/LateLibrary.h"
#include "platform/display/Stage.h"
#include "platform/host/AppServices.h"
#include "platform/host/DisplayCheck.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/WindowSize.h"
#include "platform/net/CurlApi.h"
#include "platform/package/CryptoApi.h"
#include "platform/render/FontApi.h"
#include "platform/render/ImageApi.h"

namespace keyhole {

WindowFrontEnd::WindowFrontEnd(AppServices& services, RenderOptions options)
    : WindowFrontEnd(services.loop(), services.stage(), std::move(options)) {}

WindowFrontEnd::WindowFrontEnd(FrameLoop& loop, Stage& stage, RenderOptions options)
    : loop_(loop), stage_(stage), options_(std::move(options)) {
  // The first frame's text needs the font library: it loads while the window and its renderer
  // are set up, rather than before main() or in the first frame.
  earlyFonts_ = LateLibrary::openInBackground({&fontLibrary()});
}

WindowFrontEnd::~WindowFrontEnd() {
  // When the app is leaving, libraries still loading are not waited for: nothing of theirs is
  // needed any more, and main() leaves without the exit-time clean-up while they load
  // (BackgroundWork.h). A front end closed otherwise (tests) waits for them.
  if (earlyFonts_.joinable()) earlyFonts_.join();  // a few milliseconds of work, done by the first frame
  if (lateLibraries_.joinable()) {
    if (background::leaving()) {
      lateLibraries_.detach();
    } else {
      lateLibraries_.join();
    }
  }
  loop_.setRender({});
  loop_.setSaveAfterFrame(false);
  renderer_.reset();
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowFrontEnd::open(std::string* why) {
  // Before the renderer's threads start: two allocator arenas rather than one per busy thread,
  // and large blocks (pictures, caption textures, scene documents) mapped on their own so that
  // freeing them gives the memory back at once; a long session's resident memory then stays near
  // what it uses instead of what it once held.
  ::mallopt(M_ARENA_MAX, 2);
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (!startVideo(why)) return false;
  videoUp_ = true;
  releaseDisplayCheck();  // ours is up: the check's hold is no longer needed
  // As large as fits most of the screen in the stage's shape; it stays resizable.
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  WindowSize size =
      fittedWindowSize(usable.w, usable.h, static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight));
  window_ = SDL_CreateWindow("keyhole", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (why) *why = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    if (why) *why = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, options_);
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  updateScale();
  loop_.setRender([this] { render(); });
  loop_.setSaveAfterFrame(true);
  return true;
}

void WindowFrontEnd::updateScale() {
  // The stage fills the window exactly, each axis on its own. The render scale stays 1 (we scale
  // ourselves), so mouse events arrive in window pixels.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &ow, &oh);
  if (ww > 0 && wh > 0) {
    toStageX_ = Stage::kWidth / ww;
    toStageY_ = Stage::kHeight / wh;
  }
  if (ow > 0 && oh > 0) renderer_->setViewScale(ow / Stage::kWidth, oh / Stage::kHeight);
}

void WindowFrontEnd::render() {
  const Uint64 start = SDL_GetPerformanceCounter();
  struct Counted {
    Uint64 start;
    Uint64& into;
    ~Counted() { into += SDL_GetPerformanceCounter() - start; }
  } counted{start, drawCounts_};
  renderer_->draw(stage_);
  SDL_RenderPresent(sdl_);
  bool hand = stage_.handCursor();
  if (hand != handShown_) {
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
  }
}

void WindowFrontEnd::handle(const SDL_Event& e) {
  FrameLoop& loop = loop_;
  switch (e.type) {
    case SDL_QUIT:
      loop.requestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          loop.queueActivate();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          loop.queueDeactivate();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          loop.queuePointerLeave();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          updateScale();
          break;
        default:
          break;
      }
      break;
    // The mouse, unless SDL made it up from a touch (the touch itself is handled below).
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        loop.queuePointerDown(e.button.x * toStageX_, e.button.y * toStageY_);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        loop.queuePointerUp(e.button.x * toStageX_, e.button.y * toStageY_);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) loop.queuePointerMove(e.motion.x * toStageX_, e.motion.y * toStageY_);
      break;
    // One primary pointer: the first finger down, until it lifts. Finger positions are 0..1.
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        loop.queuePointerDown(e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight);
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && static_cast<long long>(e.tfinger.fingerId) == finger_) {
        loop.queuePointerMove(e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight);
      }
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && static_cast<long long>(e.tfinger.fingerId) == finger_) {
        fingerDown_ = false;
        loop.queuePointerUp(e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight);
      }
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        loop.queueKey(Key::Back);
      }
      break;
    default:
      break;
  }
}

int WindowFrontEnd::run() {
  FrameLoop& loop = loop_;
  const double frame = loop.frameMs();
  Uint64 last = SDL_GetTicks64();
  double owed = 0;
  render();
  if (quitAfter_ >= 0) {
    std::fputs("first frame\n", stdout);
    std::fflush(stdout);
  }
  loadLateLibraries();
  const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  double longest = 0, longestDraw = 0;
  const long long quitAt = quitAfter_ >= 0 ? loop.ticks() + quitAfter_ : -1;
  while (!loop.quitRequested() && (quitAt < 0 || loop.ticks() < quitAt)) {
    // Sleep in the event wait until the next tick is due (the front end's clock, not the game's).
    int waitMs = static_cast<int>(std::max(0.0, frame - owed));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, waitMs)) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
    Uint64 now = SDL_GetTicks64();
    owed += static_cast<double>(now - last);
    last = now;
    // After a stall, catch up a few ticks at most rather than racing through the backlog.
    owed = std::min(owed, frame * 5);
    while (owed >= frame && !loop.quitRequested() && (quitAt < 0 || loop.ticks() < quitAt)) {
      owed -= frame;
      const Uint64 start = SDL_GetPerformanceCounter(), drawnBefore = drawCounts_;
      loop.tick();
      const Uint64 draw = drawCounts_ - drawnBefore;
      longest = std::max(longest, toMs * static_cast<double>(SDL_GetPerformanceCounter() - start - draw));
      longestDraw = std::max(longestDraw, toMs * static_cast<double>(draw));
    }
    // The end of the event turn: what the ticks changed goes to the disk, after the frame is shown.
    loop.saveStores();
    // The frame's spare time, when the next tick is not due soon: slower set-up (the sound), and
    // every ten seconds what the allocator holds free (after loads of levels and scenes, views
    // built and left) goes back to the system, so a long session's resident memory stays flat
    // instead of keeping its highest point.
    if (owed < frame / 2) {
      loop.runSpareTime();
      if (loop.ticks() - trimmedAt_ >= kTrimTicks) {
        trimmedAt_ = loop.ticks();
        ::malloc_trim(0);
      }
    }
  }
  if (quitAfter_ >= 0) {
    std::printf("longest frame %.2f ms, drawing %.2f ms\n", longest, longestDraw);
    std::fflush(stdout);
  }
  return 0;
}

void WindowFrontEnd::loadLateLibraries() {
  // What the first frame did not need loads now, off the frame thread: the sound mixer (the device
  // then opens off this thread too, see SdlAudio), and the libraries for pictures, web addresses
  // and package digests (their first use would otherwise load them on this thread).
  if (!lateLibraries_.joinable()) {
    lateLibraries_ =
        LateLibrary::openInBackground({&mixerLibrary(), &imageLibrary(), &curlLibrary(), &cryptoLibrary()});
  }
}

void WindowFrontEnd::runUnpaced(long long ticks,
                                const std::function<void(double tickMs, double drawMs, double saveMs)>& onTick) {
  loadLateLibraries();
  const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  for (long long i = 0; i < ticks && !loop_.quitRequested(); ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    loop_.runSpareTime();
    const Uint64 start = SDL_GetPerformanceCounter(), drawnBefore = drawCounts_;
    loop_.tick();
    const Uint64 end = SDL_GetPerformanceCounter(), draw = drawCounts_ - drawnBefore;
    loop_.saveStores();
    const Uint64 saved = SDL_GetPerformanceCounter();
    if (onTick) {
      onTick(toMs * static_cast<double>(end - start - draw), toMs * static_cast<double>(draw),
             toMs * static_cast<double>(saved - end));
    }
  }
}

}  // namespace keyhole

#include <SDL.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "HostFixture.h"
#include "platform/host/AppServices.h"
#include "platform/host/WindowFrontEnd.h"

namespace keyhole {
namespace {

void push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The window front end on SDL's dummy display: a window twice as wide and three times as tall as
// the stage maps window pixels to stage pixels per axis, and Escape quits unless prevented.
TEST(WindowFrontEnd, MapsTheMouseToStagePixelsPerAxisAndQuitsOnAnUnpreventedBackKey) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  storetest::TempDir data;
  AppConfig config;
  config.dataDir = data.path().string();
  AppServices services(config);
  Container& button = test::addBox(services.stage(), "button", 100, 100, 50, 50);
  std::vector<std::pair<int, int>> clicks;
  button.addListener(PointerKind::Click, "t", [&](PointerEvent& e) {
    clicks.emplace_back(static_cast<int>(e.stageX), static_cast<int>(e.stageY));
  });
  int backKeys = 0;
  services.stage().addKeyListener("t", [&](KeyEvent& e) {
    if (++backKeys == 1) e.preventDefault();  // the first press is kept, the second quits
  });

  WindowFrontEnd window(services);
  std::string why;
  if (!window.open(&why)) GTEST_SKIP() << why;
  SDL_Window* w = SDL_GetWindowFromID(1);
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 1600, 1440);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  push(resized);
  push(mouse(SDL_MOUSEBUTTONDOWN, 250, 360));  // stage (125, 120): on the button
  push(mouse(SDL_MOUSEBUTTONUP, 250, 360));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  push(key);
  EXPECT_EQ(window.run(), 0);
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{125, 120}}));
  EXPECT_EQ(backKeys, 2);
  EXPECT_TRUE(services.loop().quitRequested());
}

}  // namespace
}  // namespace keyhole

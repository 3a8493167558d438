#pragma once
// Draws the stage into an 800 x 480 memory surface with SDL's software renderer (no display
// needed) and saves it as a PNG: the headless front end's screenshots and the render benchmark.
// Owned by whoever takes screenshots.

#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Surface;

namespace keyhole {

class OffscreenRenderer {
 public:
  explicit OffscreenRenderer(RenderOptions options = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when the surface or the software renderer could not be made (error() says why).
  bool ready() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  void draw(const Stage& stage);
  // Draws the stage and writes the PNG; false with `why` set when it could not be written.
  bool savePng(const Stage& stage, const std::string& path, std::string* why = nullptr);

  // The colour at a stage pixel of the last draw, 0xRRGGBB (tests).
  std::uint32_t pixel(int x, int y) const;

  Renderer* renderer() { return renderer_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::string error_;
};

}  // namespace keyhole

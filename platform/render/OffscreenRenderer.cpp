/*
 * Renders a stage in software into a memory surface that is then read pixel by pixel or written as
 * a PNG. Surface, SDL renderer and Renderer are built in that order, each on the one before; a
 * failure leaves renderer_ null, which drawing and saving test first. Saving draws afresh, while
 * reading a pixel sees the last draw.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/display/Stage.h"
#include "platform/render/ImageApi.h"

namespace keyhole {

OffscreenRenderer::OffscreenRenderer(RenderOptions options) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return;
  }
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, std::move(options));
}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();  // its textures belong to sdl_
  // Goes before the surface, which it draws into.
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::draw(const Stage& stage) {
  if (!renderer_) return;
  renderer_->draw(stage);
  // SDL may queue drawing commands; presenting carries them out, so the surface holds the finished
  // picture.
  SDL_RenderPresent(sdl_);
}

bool OffscreenRenderer::savePng(const Stage& stage, const std::string& path, std::string* why) {
  if (!renderer_) {
    if (why) *why = error_;
    return false;
  }
  draw(stage);
  const ImageApi* images = imageApi();
  if (!images) {
    if (why) *why = std::string("cannot write ") + path + ": " + imageLibrary().why();
    return false;
  }
  if (images->SavePNG(surface_, path.c_str()) != 0) {
    if (why) *why = std::string("cannot write ") + path + ": " + SDL_GetError();
    return false;
  }
  return true;
}

// Outside the surface the result is 0, the same as black.
std::uint32_t OffscreenRenderer::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // The pitch counts bytes, so the row is found before the cast to 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  // Drops the alpha byte: 0xFF336699 gives 0x336699.
  return argb & 0xFFFFFF;
}

}  // namespace keyhole

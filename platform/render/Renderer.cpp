#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/ImageApi.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureAtlas.h"

namespace keyhole {
namespace {

Uint8 channel(std::uint32_t rgb, int shift) { return static_cast<Uint8>((rgb >> shift) & 0xFF); }
Uint8 alpha8(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

// A look's box in target pixels: the bounding box of its corners (rotated or not).
struct Extent {
  double x0, y0, x1, y1;
};
Extent extentOf(const Matrix& m, const Look& look) {
  const Point corners[4] = {m.apply(Point{look.x, look.y}), m.apply(Point{look.x + look.w, look.y}),
                            m.apply(Point{look.x, look.y + look.h}), m.apply(Point{look.x + look.w, look.y + look.h})};
  Extent e{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Point& c : corners) {
    e.x0 = std::min(e.x0, c.x);
    e.y0 = std::min(e.y0, c.y);
    e.x1 = std::max(e.x1, c.x);
    e.y1 = std::max(e.y1, c.y);
  }
  return e;
}

void setColour(SDL_Renderer* r, std::uint32_t rgb, double alpha) {
  const Uint8 a = alpha8(alpha);
  // Opaque drawing needs no blending, which the software renderer does far faster.
  SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), a);
}

bool axisAligned(const Matrix& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0; }

SDL_FRect toFRect(const Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

TextCache::Align alignOf(const std::string& align) {
  if (align == "left") return TextCache::Align::Left;
  if (align == "right") return TextCache::Align::Right;
  return TextCache::Align::Center;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, RenderOptions options) : target_(target), options_(std::move(options)) {
  fontPath_ = options_.fontPath;
  if (fontPath_.empty()) {
    std::vector<std::string> tried;
    fontPath_ = findFontFile(&tried);
    if (fontPath_.empty()) {
      std::string list;
      for (const auto& t : tried) list += (list.empty() ? "" : ", ") + t;
      log::error(
          "no font found, texts will not be drawn (install fonts-dejavu-core or set "
          "KEYHOLE_FONT); tried: " +
          list);
    }
  }
  atlas_ = std::make_unique<TextureAtlas>(target_);
  texts_ = std::make_unique<TextCache>(target_, fontPath_, atlas_.get());
  const std::string glyphFont = options_.glyphFontPath.empty() ? findGlyphFontFile() : options_.glyphFontPath;
  glyphs_ = std::make_unique<GlyphCache>(target_, glyphFont, atlas_.get());
  // A software target pays nothing for switching textures, and fills a plain rectangle faster
  // (and with the edges it always had) than a textured one.
  SDL_RendererInfo info{};
  const bool software =
      target_ && SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  plainDrawing_ = options_.drawFromPage ? !*options_.drawFromPage : software;
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  for (auto& [path, tex] : pictures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
}

std::size_t Renderer::cachedTexts() const { return texts_->size(); }

bool Renderer::hasGlyphFont() const { return glyphs_->ready(); }

void Renderer::setViewScale(double sx, double sy) {
  sx_ = sx > 0 ? sx : 1;
  sy_ = sy > 0 ? sy : 1;
}

Matrix Renderer::view() const {
  Matrix m;
  m.a = sx_;
  m.d = sy_;
  return m;
}

int Renderer::leastTextPixels() const {
  return std::max(1, static_cast<int>(std::lround(kLeastTextPixels * std::max(sx_, sy_))));
}

void Renderer::draw(const Stage& stage) {
  setClip(std::nullopt);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  setColour(target_, options_.background, 1.0);
  SDL_RenderClear(target_);
  drawObject(stage, view(), 1.0);
  if (overlay_) drawOverlay();
  texts_->endFrame();
  glyphs_->endFrame();
  atlas_->endFrame();
}

void Renderer::drawObject(const DisplayObject& object, const Matrix& parent, double parentAlpha) {
  if (!object.visible) return;
  const double alpha = parentAlpha * object.alpha;
  if (alpha <= 0.0) return;
  const Matrix m = object.localMatrix().then(parent);

  if (object.glow) drawGlow(object, alpha);

  const auto* field = dynamic_cast<const TextField*>(&object);
  if (const Look* look = object.look().get(); look && !farOffTarget(m, *look)) {
    const Rect box{look->x, look->y, look->w, look->h};
    auto* clip = const_cast<DisplayObject&>(object).asClip();
    const int frame = clip ? clip->currentFrame() : 1;
    const std::string& caption = field ? field->text : clip ? clip->captionNow() : look->caption;
    if (look->kind == Look::Kind::Glyph && !field) {
      drawGlyphLook(m, box, *look, frame, caption, alpha);
    } else if (look->kind == Look::Kind::Room && !field) {
      drawRoom(m, box, *look, frame, alpha);
    } else if (look->kind == Look::Kind::Picture && !look->picture.empty()) {
      drawPicture(m, box, look->picture, alpha);
    } else if ((look->kind != Look::Kind::None || field) && !(field && field->text.empty())) {
      // A text field's fill is the ground of its text: an empty field shows nothing.
      if (auto fill = look->fillAt(frame)) fillQuad(m, box, *fill, alpha * look->fillAlpha);
      if (look->outline) outlineQuad(m, box, *look->outline, alpha);
    }
    if (!caption.empty() && (look->kind != Look::Kind::Glyph || field)) {
      // Box captions sit in the middle of the box; text fields read from their top.
      const bool middle = !field && look->kind != Look::Kind::Text;
      drawText(m, box, caption, look->fontSize, look->textColor, alpha, look->align, middle, look->textFill);
    }
  } else if (field && !field->text.empty()) {
    drawText(m, Rect{0, 0, 0, 0}, field->text, 14, 0x000000, alpha, "left", false);
  }

  if (const auto* container = const_cast<DisplayObject&>(object).asContainer()) {
    const std::optional<PixelRect> outer = clip_;
    if (object.clipChildren && object.look()) {
      // The look's box in target pixels (its bounding box when rotated), within any outer clip.
      const Extent e = extentOf(m, *object.look());
      PixelRect r{static_cast<int>(std::floor(e.x0)), static_cast<int>(std::floor(e.y0)), 0, 0};
      int right = static_cast<int>(std::ceil(e.x1)), bottom = static_cast<int>(std::ceil(e.y1));
      if (outer) {
        r.x = std::max(r.x, outer->x);
        r.y = std::max(r.y, outer->y);
        right = std::min(right, outer->x + outer->w);
        bottom = std::min(bottom, outer->y + outer->h);
      }
      r.w = std::max(0, right - r.x);
      r.h = std::max(0, bottom - r.y);
      setClip(r);
    }
    for (const auto& child : container->children()) {
      if (child) drawObject(*child, m, alpha);
    }
    if (object.clipChildren) setClip(outer);
  }
}

bool Renderer::farOffTarget(const Matrix& m, const Look& look) const {
  if (look.w <= 0 || look.h <= 0) return false;  // a text without a box may reach anywhere
  const Extent e = extentOf(m, look);
  // A margin as large as the box itself: a caption that overflows its box still shows.
  const double mx = e.x1 - e.x0, my = e.y1 - e.y0;
  const double w = Stage::kWidth * sx_, h = Stage::kHeight * sy_;
  return e.x1 + mx < 0 || e.y1 + my < 0 || e.x0 - mx > w || e.y0 - my > h;
}

void Renderer::setClip(const std::optional<PixelRect>& clip) {
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(target_, nullptr);
    return;
  }
  // An empty rectangle would switch clipping off in SDL: keep one pixel outside the target instead.
  SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(target_, &r);
}

void Renderer::fillQuad(const Matrix& m, const Rect& local, std::uint32_t rgb, double alpha) {
  if (local.empty() || alpha <= 0) return;
  // From the white block of the page the texts are drawn from: a fill switches no texture.
  const TextureAtlas::Fill fill = plainDrawing_ ? TextureAtlas::Fill{} : atlas_->fill();
  if (!fill.texture && axisAligned(m)) {
    setColour(target_, rgb, alpha);
    SDL_FRect r = toFRect(m.apply(local));
    SDL_RenderFillRectF(target_, &r);
    return;
  }
  SDL_Color c{channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha8(alpha)};
  const Point corners[4] = {m.apply(Point{local.x, local.y}), m.apply(Point{local.x + local.w, local.y}),
                            m.apply(Point{local.x + local.w, local.y + local.h}),
                            m.apply(Point{local.x, local.y + local.h})};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
    v[i].color = c;
    v[i].tex_coord = {fill.u, fill.v};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(target_, fill.texture, v, 4, indices, 6);
}

void Renderer::outlineQuad(const Matrix& m, const Rect& local, std::uint32_t rgb, double alpha) {
  if (local.empty() || alpha <= 0) return;
  if (!plainDrawing_) {
    // Four strips one target pixel thick, just inside the edges, drawn as fills (lines would
    // switch the texture off and on again).
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0) return;
    const double tx = std::min(1.0 / sx, local.w / 2), ty = std::min(1.0 / sy, local.h / 2);
    fillQuad(m, Rect{local.x, local.y, local.w, ty}, rgb, alpha);
    fillQuad(m, Rect{local.x, local.y + local.h - ty, local.w, ty}, rgb, alpha);
    fillQuad(m, Rect{local.x, local.y + ty, tx, local.h - 2 * ty}, rgb, alpha);
    fillQuad(m, Rect{local.x + local.w - tx, local.y + ty, tx, local.h - 2 * ty}, rgb, alpha);
    return;
  }
  setColour(target_, rgb, alpha);
  if (axisAligned(m)) {
    SDL_FRect r = toFRect(m.apply(local));
    SDL_RenderDrawRectF(target_, &r);
    return;
  }
  const Point corners[5] = {m.apply(Point{local.x, local.y}), m.apply(Point{local.x + local.w, local.y}),
                            m.apply(Point{local.x + local.w, local.y + local.h}),
                            m.apply(Point{local.x, local.y + local.h}), m.apply(Point{local.x, local.y})};
  SDL_FPoint pts[5];
  for (int i = 0; i < 5; ++i) pts[i] = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
  SDL_RenderDrawLinesF(target_, pts, 5);
}

void Renderer::drawGlow(const DisplayObject& object, double alpha) {
  const Glow& g = *object.glow;
  Rect b = object.bounds();
  if (b.empty()) return;
  const Matrix stage = view();
  // Rings around the bounds, fading outwards, `blur` stage pixels wide in all.
  const int rings = std::clamp(static_cast<int>(std::ceil(g.blur)), 1, 8);
  const double step = std::max(g.blur, 1.0) / rings;
  const double strength = std::clamp(g.strength / 2.0, 0.1, 1.0);
  Rect inner = b;
  for (int i = 0; i < rings; ++i) {
    Rect outer{inner.x - step, inner.y - step, inner.w + 2 * step, inner.h + 2 * step};
    double a = g.alpha * alpha * strength * 0.6 * (1.0 - static_cast<double>(i) / rings);
    // Four strips on the stage: top, bottom, left, right.
    const Rect strips[4] = {{outer.x, outer.y, outer.w, step},
                            {outer.x, inner.y + inner.h, outer.w, step},
                            {outer.x, inner.y, step, inner.h},
                            {inner.x + inner.w, inner.y, step, inner.h}};
    for (const Rect& s : strips) fillQuad(stage, s, g.color, a);
    inner = outer;
  }
}

void Renderer::drawText(const Matrix& m, const Rect& box, const std::string& text, double fontSize, std::uint32_t rgb,
                        double alpha, const std::string& align, bool centreVertically,
                        std::optional<std::uint32_t> ground) {
  const double scaleX = std::hypot(m.a, m.b);
  const double scaleY = std::hypot(m.c, m.d);
  if (scaleX <= 0 || scaleY <= 0 || fontSize <= 0) return;
  // Rasterised at the larger of the two scales and only ever shrunk (smoothly) on the other axis:
  // a squeezed text loses no strokes, where one drawn small and stretched breaks its letters.
  const double raster = std::max(scaleX, scaleY);
  const int px = std::clamp(static_cast<int>(std::lround(fontSize * raster)), 1, 400);
  const double rasterScale = px / fontSize;  // what the whole-pixel size really is
  const int wrap = box.w > 0 ? std::max(1, static_cast<int>(std::lround(box.w * rasterScale))) : 0;
  TextCache::Text t = texts_->get(text, px, rgb, wrap, alignOf(align), leastTextPixels());
  if (!t.texture) return;

  // The text's size in the object's own units, placed in the box by its alignment.
  const double w = t.w / rasterScale;
  const double h = t.h / rasterScale;
  const double k = align == "left" ? 0.0 : align == "right" ? 1.0 : 0.5;
  const double left = (align == "left" ? box.x : align == "right" ? box.x + box.w : box.x + box.w / 2) - w * k;
  const double top = centreVertically ? box.y + (box.h - h) / 2 : box.y;
  if (ground) {
    const double pad = Look::kTextFillPad / scaleX;
    fillQuad(m, Rect{left - pad, top, w + 2 * pad, h}, *ground, alpha);
  }
  const Point centre = m.apply(Point{left + w / 2, top + h / 2});
  const float dw = static_cast<float>(w * scaleX);
  const float dh = static_cast<float>(h * scaleY);
  SDL_FRect dst{static_cast<float>(centre.x) - dw / 2, static_cast<float>(centre.y) - dh / 2, dw, dh};
  copyRegion(t.texture, SDL_Rect{t.x, t.y, t.w, t.h}, dst, std::atan2(m.b, m.a) * 180.0 / M_PI, alpha);
}

void Renderer::copyRegion(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, double alpha) {
  if (plainDrawing_) {
    SDL_SetTextureAlphaMod(texture, alpha8(alpha));
    if (std::abs(angle) < 1e-6) {
      SDL_RenderCopyF(target_, texture, &src, &dst);
    } else {
      SDL_RenderCopyExF(target_, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
    return;
  }
  // A textured quad with the alpha in its corners: the same kind of drawing as every fill, so a GL
  // driver keeps one state (and compiles one vertex program) for the whole screen.
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
  const double rad = angle * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
  const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0, hw = dst.w / 2.0, hh = dst.h / 2.0;
  const double u0 = static_cast<double>(src.x) / tw, u1 = static_cast<double>(src.x + src.w) / tw;
  const double v0 = static_cast<double>(src.y) / th, v1 = static_cast<double>(src.y + src.h) / th;
  const double corners[4][4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
  const SDL_Color colour{255, 255, 255, alpha8(alpha)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Turned clockwise on the target (y runs down) about the middle, as SDL turns a copy.
    const double x = corners[i][0], y = corners[i][1];
    v[i].position = {static_cast<float>(cx + x * c - y * s), static_cast<float>(cy + x * s + y * c)};
    v[i].color = colour;
    v[i].tex_coord = {static_cast<float>(corners[i][2]), static_cast<float>(corners[i][3])};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(target_, texture, v, 4, indices, 6);
}

void Renderer::drawRoom(const Matrix& m, const Rect& box, const Look& look, int frame, double alpha) {
  const std::uint32_t wall = look.fillAt(frame).value_or(0x808080);
  const double a = alpha * look.fillAlpha;
  const double scaleY = std::hypot(m.c, m.d);
  // The line is as thick on the stage in every room, whatever the room is scaled by.
  const double line = scaleY > 0 ? Look::kFloorLinePixels * sy_ / scaleY : 0;
  const double floorTop = std::clamp(look.floorY, box.y, box.y + box.h);
  const double lineEnd = std::min(floorTop + line, box.y + box.h);
  fillQuad(m, Rect{box.x, box.y, box.w, floorTop - box.y}, wall, a);
  fillQuad(m, Rect{box.x, lineEnd, box.w, box.y + box.h - lineEnd}, Look::shaded(wall, Look::kFloorShade), a);
  fillQuad(m, Rect{box.x, floorTop, box.w, lineEnd - floorTop}, Look::shaded(wall, Look::kFloorLineShade), a);
  if (look.outline) outlineQuad(m, box, *look.outline, alpha);
}

void Renderer::drawGlyphLook(const Matrix& m, const Rect& box, const Look& look, int frame, const std::string& caption,
                             double alpha) {
  if (auto fill = look.fillAt(frame)) fillQuad(m, box, *fill, alpha * look.fillAlpha);
  if (look.outline) outlineQuad(m, box, *look.outline, alpha);
  const std::u32string& glyph = look.glyphAt(frame);
  if (glyph.empty()) {
    if (!caption.empty())
      drawText(m, box, caption, look.fontSize, look.textColor, alpha, look.align, true, look.textFill);
    return;
  }
  const double scaleX = std::hypot(m.a, m.b);
  const double scaleY = std::hypot(m.c, m.d);
  // The picture is at most glyphSize on the stage (less where its name needs the room).
  const int sidePx = static_cast<int>(std::ceil(look.glyphSize * std::max(scaleX, scaleY)));
  GlyphCache::Glyph g = glyphs_->get(glyph, std::max(sidePx, 1));
  if (!g.texture || g.w <= 0 || g.h <= 0) {
    if (!glyphs_->ready() && !saidNoGlyphFont_) {
      saidNoGlyphFont_ = true;
      log::warn(glyphs_->error() +
                " (install fonts-noto-color-emoji or set KEYHOLE_GLYPH_FONT); pictures are "
                "drawn as their caption boxes");
    }
    // The caption box: outlined so that a spot without fill or frame can still be found.
    if (!look.fillAt(frame) && !look.outline) outlineQuad(m, box, 0xC0C0C0, alpha);
    if (!caption.empty())
      drawText(m, box, caption, look.fontSize, look.textColor, alpha, look.align, true, look.textFill);
    return;
  }
  if (scaleX <= 0 || scaleY <= 0) return;
  // The name's height in the object's units, wrapped to the box as drawText will draw it.
  double nameH = 0;
  if (!caption.empty()) {
    const double raster = std::max(scaleX, scaleY);
    const int px = std::clamp(static_cast<int>(std::lround(look.fontSize * raster)), 1, 400);
    const double rasterScale = px / look.fontSize;
    const int wrap = box.w > 0 ? std::max(1, static_cast<int>(std::lround(box.w * rasterScale))) : 0;
    const TextCache::Text name = texts_->get(caption, px, look.textColor, wrap, alignOf(look.align), leastTextPixels());
    // A name with a word wider than the box even at the least size: the picture says it alone.
    nameH = box.w > 0 && name.w > wrap ? 0 : name.h / rasterScale;
  }
  // The picture and its name stacked in the middle of the box (moved by the offset), the picture
  // shrunk to leave the name room; where that would halve it, or the name does not fit across, the
  // picture is drawn alone (the name is still the thing's caption, shown without the font).
  double side = look.glyphSize;
  if (nameH > 0 && box.h > 0 && side + nameH > box.h) {
    if (box.h - nameH >= side / 2) {
      side = box.h - nameH;
    } else {
      nameH = 0;
    }
  }
  const double k = std::min(side / g.w, side / g.h);
  const double w = g.w * k;
  const double h = g.h * k;
  const double stack = h + nameH;
  const double top = box.y + (box.h - stack) / 2 + look.glyphY;
  const Point centre = m.apply(Point{box.x + box.w / 2 + look.glyphX, top + h / 2});
  const float dw = static_cast<float>(w * scaleX);
  const float dh = static_cast<float>(h * scaleY);
  SDL_FRect dst{static_cast<float>(centre.x) - dw / 2, static_cast<float>(centre.y) - dh / 2, dw, dh};
  copyRegion(g.texture, SDL_Rect{g.x, g.y, g.w, g.h}, dst, std::atan2(m.b, m.a) * 180.0 / M_PI, alpha);
  if (nameH > 0) {
    const Rect under{box.x, top + h, box.w, 0};
    drawText(m, under, caption, look.fontSize, look.textColor, alpha, look.align, false, look.textFill);
  }
}

SDL_Texture* Renderer::picture(const std::string& path) {
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  std::vector<std::string> places;
  if (std::filesystem::path(path).is_absolute()) {
    places.push_back(path);
  } else {
    for (const auto& folder : options_.pictureFolders) places.push_back(folder + "/" + path);
    places.push_back(path);
  }
  // The picture library loads with the first picture (the shell's screens have none).
  const ImageApi* images = imageApi();
  static bool saidNoImages = false;  // once a process: the library is one per process too
  if (!images && !saidNoImages) {
    saidNoImages = true;
    log::warn("pictures: " + imageLibrary().why());
  }
  for (const auto& place : places) {
    std::error_code ec;
    if (!images || !std::filesystem::is_regular_file(place, ec)) continue;
    tex = images->LoadTexture(target_, place.c_str());
    if (tex) break;
  }
  if (!tex) log::warn("picture \"" + path + "\" could not be loaded; drawn as an outline");
  pictures_[path] = tex;
  return tex;
}

void Renderer::drawPicture(const Matrix& m, const Rect& box, const std::string& path, double alpha) {
  SDL_Texture* tex = picture(path);
  Rect local = box;
  if (tex && local.empty()) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    local.w = w;
    local.h = h;
  }
  if (!tex) {
    outlineQuad(m, local, 0xFF00FF, alpha);
    return;
  }
  const double scaleX = std::hypot(m.a, m.b);
  const double scaleY = std::hypot(m.c, m.d);
  const Point centre = m.apply(Point{local.x + local.w / 2, local.y + local.h / 2});
  const float dw = static_cast<float>(local.w * scaleX);
  const float dh = static_cast<float>(local.h * scaleY);
  SDL_FRect dst{static_cast<float>(centre.x) - dw / 2, static_cast<float>(centre.y) - dh / 2, dw, dh};
  SDL_SetTextureAlphaMod(tex, alpha8(alpha));
  SDL_RenderCopyExF(target_, tex, nullptr, &dst, std::atan2(m.b, m.a) * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
}

void Renderer::drawOverlay() {
  const Matrix view = this->view();
  const Rect panel{(Stage::kWidth - 560) / 2, (Stage::kHeight - 240) / 2, 560, 240};
  fillQuad(view, Rect{0, 0, Stage::kWidth, Stage::kHeight}, 0x000000, 0.5);
  fillQuad(view, panel, 0x101010, 0.92);
  outlineQuad(view, panel, 0xFFFFFF, 1.0);
  drawText(view, panel, *overlay_, 22, 0xFFFFFF, 1.0, "center", true);
}

}  // namespace keyhole

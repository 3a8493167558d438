#pragma once
// Draws the display tree with SDL2: boxes (fill with alpha, outline), captions and text fields,
// per-frame captions and fills, pictures, colour glyphs (a box's caption when the glyph font is
// missing), inherited alpha, translation, scale and rotation, the glow halo, panels that clip their
// children, and an optional overlay panel on top (the stand-in advert's). Invisible objects, and
// looks far outside the target, are skipped. The 800 x 480 stage is stretched to the target on
// both axes independently (setViewScale); texts are rasterised at the target's own scale, so they
// stay sharp at any window size.
// Owned by a front end; borrows the SDL renderer it draws into.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace keyhole {

class DisplayObject;
class Stage;
class GlyphCache;
struct Look;
class TextCache;
class TextureAtlas;

struct RenderOptions {
  // Folders a relative picture path is looked up in, in order.
  std::vector<std::string> pictureFolders;
  // "" finds one (see FontLocator); a missing font draws no text and says so once.
  std::string fontPath;
  // The colour emoji font of glyph looks; "" finds one (see FontLocator). Missing: each glyph look
  // is drawn as its caption box, said once.
  std::string glyphFontPath;
  std::uint32_t background = 0x1E2430;
  // Texts, glyphs, fills and outlines drawn as quads from the texture pages, fills from a page's
  // white block (a GL target: one texture and one drawing state for a screen), or as copies and
  // plain rectangles (a software target, where a switch costs nothing). Unset: by the target.
  std::optional<bool> drawFromPage;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* target, RenderOptions options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Target pixels per stage pixel on each axis (window size / 800, window size / 480).
  void setViewScale(double sx, double sy);
  double viewScaleX() const { return sx_; }
  double viewScaleY() const { return sy_; }

  // A panel with a text drawn over everything; nullopt hides it.
  void setOverlay(std::optional<std::string> text) { overlay_ = std::move(text); }

  // Clears the target and draws the stage (does not present).
  void draw(const Stage& stage);

  const std::string& fontPath() const { return fontPath_; }
  bool hasFont() const { return !fontPath_.empty(); }
  std::size_t cachedTexts() const;
  bool hasGlyphFont() const;

 private:
  void drawObject(const DisplayObject& object, const Matrix& parent, double parentAlpha);
  void drawGlow(const DisplayObject& object, double alpha);
  void fillQuad(const Matrix& m, const Rect& local, std::uint32_t rgb, double alpha);
  void outlineQuad(const Matrix& m, const Rect& local, std::uint32_t rgb, double alpha);
  // `ground`: painted behind the text's lines (a look's textFill).
  void drawText(const Matrix& m, const Rect& box, const std::string& text, double fontSize, std::uint32_t rgb,
                double alpha, const std::string& align, bool centreVertically,
                std::optional<std::uint32_t> ground = std::nullopt);
  // A room: the wall down to its floor, the floor line and the floor, all from the wall colour.
  void drawRoom(const Matrix& m, const Rect& box, const Look& look, int frame, double alpha);
  void drawGlyphLook(const Matrix& m, const Rect& box, const Look& look, int frame, const std::string& caption,
                     double alpha);
  void drawPicture(const Matrix& m, const Rect& box, const std::string& picture, double alpha);
  void drawOverlay();
  // Draws the texture's src pixels into dst, turned `angle` degrees clockwise about its middle.
  void copyRegion(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, double alpha);
  // Whether a look's box, in target pixels, lies far outside the target (a dialog parked below the
  // stage): its fills and texts are not drawn, so its captions are never rasterised. Its children
  // are still visited.
  bool farOffTarget(const Matrix& m, const Look& look) const;
  SDL_Texture* picture(const std::string& path);
  Matrix view() const;  // stage pixels to target pixels
  // The least text size in target pixels: a word too wide for its box shrinks its text to this.
  int leastTextPixels() const;

  SDL_Renderer* target_;
  RenderOptions options_;
  std::string fontPath_;
  std::unique_ptr<TextureAtlas> atlas_;  // before the caches, which keep slots in it
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<GlyphCache> glyphs_;
  bool saidNoGlyphFont_ = false;
  bool plainDrawing_ = false;                     // a software target: copies and plain rectangles, not page quads
  std::map<std::string, SDL_Texture*> pictures_;  // null: could not be loaded (said once)
  double sx_ = 1;
  double sy_ = 1;
  std::optional<std::string> overlay_;
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  void setClip(const std::optional<PixelRect>& clip);
  std::optional<PixelRect> clip_;  // target pixels that children of a clipping panel are confined to
};

}  // namespace keyhole

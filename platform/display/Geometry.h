#pragma once
// Plain geometry values of the display tree: points, axis-aligned rectangles and 2D affine transforms.

#include <algorithm>

namespace keyhole {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool intersects(const Rect& o) const {
    return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  // Smallest rectangle holding both; an empty side is ignored.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
  }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Matrix then(const Matrix& outer) const;  // this first, then outer
  Matrix inverted() const;                 // all zero when not invertible
  bool invertible() const { return a * d - b * c != 0; }
  Rect apply(const Rect& r) const;  // bounds of the transformed corners
  static Matrix of(double x, double y, double scaleX, double scaleY, double rotationDeg);
};

}  // namespace keyhole

/*
 * Builds, chains and inverts affine transforms and carries rectangles through them, without
 * keeping any state.
 */
#include "platform/display/Geometry.h"

#include <cmath>

namespace keyhole {

Matrix Matrix::then(const Matrix& o) const {
  // Outer also transforms this one's move: a move by 10 followed by a scale of 2 gives tx = 20.
  return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  // The all-zero matrix sends every point to 0,0, so callers test invertible() first.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::apply(const Rect& r) const {
  // All four corners are needed, since under rotation any of them can become the extreme.
  Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.x + r.w, r.y}), apply(Point{r.x, r.y + r.h}),
                apply(Point{r.x + r.w, r.y + r.h})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

Matrix Matrix::of(double x, double y, double scaleX, double scaleY, double rotationDeg) {
  if (rotationDeg == 0) return {scaleX, 0, 0, scaleY, x, y};
  double rad = rotationDeg * M_PI / 180.0;
  double cs = std::cos(rad), sn = std::sin(rad);
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

}  // namespace keyhole

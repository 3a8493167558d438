/*
 * Maps tween progress to eased progress. Each family is written once, as an ease-in curve or, for
 * bounce, an ease-out one, and the other forms are derived by mirroring it. applyEase settles both
 * ends before choosing a curve.
 */
#include <cmath>

#include "platform/tween/Tweens.h"

namespace keyhole {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second
// then dips to 0.75 at 1.5/2.75 and is back at 1 by 2/2.75.
double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

double elasticIn(double t) {
  // Without this the formula would give about -0.0005 at t = 0 instead of 0.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1.075) * (2 * kPi) / 0.3);
}

// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
double backIn(double t) {
  constexpr double s = 1.70158;
  return t * t * ((s + 1) * t - s);
}

// The in-out form of an ease-in curve.
template <class F>
double inOut(F in, double t) {
  // Each half runs the curve at double speed and half height: quad gives 0.125 at t = 0.25 and
  // 0.875 at 0.75.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 * (1 - t)) / 2;
}
// The out form of an ease-in curve.
template <class F>
double out(F in, double t) {
  return 1 - in(1 - t);
}

}  // namespace

double applyEase(Ease ease, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto quad = [](double v) { return v * v; };
  auto cubic = [](double v) { return v * v * v; };
  auto bounceIn = [](double v) { return 1 - bounceOut(1 - v); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return quad(t);
    case Ease::QuadOut:
      return out(quad, t);
    case Ease::QuadInOut:
      return inOut(quad, t);
    case Ease::CubicIn:
      return cubic(t);
    case Ease::CubicOut:
      return out(cubic, t);
    case Ease::CubicInOut:
      return inOut(cubic, t);
    case Ease::BackIn:
      return backIn(t);
    case Ease::BackOut:
      return out(backIn, t);
    case Ease::BackInOut:
      return inOut(backIn, t);
    case Ease::ElasticIn:
      return elasticIn(t);
    case Ease::ElasticOut:
      return out(elasticIn, t);
    case Ease::ElasticInOut:
      return inOut(elasticIn, t);
    case Ease::BounceIn:
      return bounceIn(t);
    case Ease::BounceOut:
      return bounceOut(t);
    case Ease::BounceInOut:
      return inOut(bounceIn, t);
  }
  return t;
}

}  // namespace keyhole

#pragma once
// Property tweens (x, y, alpha, scale, rotation) with a duration, an easing and a completion. A new
// tween on the same property of the same object replaces the running one (which does not complete);
// setting the property directly does not stop a tween. A zero-length tween sets the end value and
// completes once. Tweens run in the domain that started them. Owned by the front end.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace keyhole {

class DisplayObject;
class Scheduler;

enum class TweenProperty { X, Y, Alpha, ScaleX, ScaleY, Rotation };

enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};
inline constexpr Ease kDefaultEase = Ease::QuadOut;
double applyEase(Ease ease, double t);  // t in [0, 1]

class Tweens {
 public:
  using Id = std::uint64_t;

  explicit Tweens(const Scheduler& clock);
  ~Tweens();

  // From the property's current value to `end` over `ms`. The tween keeps the object alive; it
  // completes even if the object left the stage (callers check onStage() where that matters).
  Id to(const std::shared_ptr<DisplayObject>& target, TweenProperty property, double end, double ms,
        Ease ease = kDefaultEase, std::function<void()> onComplete = {});
  Id fromTo(const std::shared_ptr<DisplayObject>& target, TweenProperty property, double begin, double end, double ms,
            Ease ease = kDefaultEase, std::function<void()> onComplete = {});
  void kill(Id id);  // no completion
  void killOf(const DisplayObject* target, std::optional<TweenProperty> property = std::nullopt);
  bool running(Id id) const;
  std::size_t count() const;

  // For the front end, once per tick after delays and timers.
  void update();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace keyhole

#pragma once
// The root of the display tree: a fixed 800 x 480 stage (stretched to the window on both axes),
// pointer dispatch (deepest input-enabled target, bubbling to the stage), dragging, key events,
// enter-frame listeners and the per-tick advance of every playing clip. Owned by the front end.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace keyhole {

class Stage : public Container {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 480;

  Stage();
  ~Stage() override;

  // --- input entry points for the front end (stage coordinates; called in the input phase) ---
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  // `rightAfterPress`: the front end says nothing ran since the press (the next input of the same
  // turn). A release at the press's point then reuses the press's hit result when no handler ran
  // and no drag moved anything during the press: nothing can have changed under the pointer.
  void pointerUp(double x, double y, bool rightAfterPress = false);
  void pointerLeave();    // the pointer left the stage: ends a press and a drag
  bool keyDown(Key key);  // true when a listener prevented the default action

  // The object a press at (x, y) would reach, or null (hidden objects are never hit; a subtree with
  // mouseChildren false reports its container).
  DisplayObject* hitTarget(double x, double y) const;

  // --- stage-level listeners ---
  // Pointer listeners on the stage itself use DisplayObject::addListener; the stage sees every
  // event that bubbles up. "Leave" has its own list. Every list takes an optional owner (see
  // ListenerOwner: the listener goes with it); the same key twice changes nothing.
  void addLeaveListener(const std::string& key, std::function<void()> fn, ListenerOwner owner = {});
  void removeLeaveListener(const std::string& key);
  void addKeyListener(const std::string& key, std::function<void(KeyEvent&)> fn, ListenerOwner owner = {});
  void removeKeyListener(const std::string& key);
  // Enter-frame: after the clips advanced each tick.
  void addEnterFrame(const std::string& key, std::function<void()> fn, ListenerOwner owner = {});
  void removeEnterFrame(const std::string& key);
  bool hasEnterFrame(const std::string& key) const;

  // --- per tick, for the front end ---
  void advanceClips();  // every playing clip under the stage, parents before children
  void runEnterFrame();

  // --- drag state, for DisplayObject::startDrag ---
  void beginDrag(DisplayObject* object, bool lockCenter, std::optional<Rect> bounds);
  void endDrag(DisplayObject* object);
  DisplayObject* dragged() const;
  Point pointer() const { return pointer_; }
  bool pointerDownNow() const { return pressed_; }

  // Over-an-object with buttonMode, for the hand cursor.
  bool handCursor() const;

  // Drops every listener the domain registered (stage, key, leave, enter-frame and on objects, and
  // frame scripts), destroying the stored functions. Called for every cancelled domain.
  void dropDomain(DomainId id) override;
  Stage* asStage() override { return this; }

  struct KeyedFn;  // one stage-level listener (defined in the source)

 private:
  struct State;
  bool dispatchPointer(PointerKind kind, DisplayObject* target);  // true when a handler ran
  bool updateOver(DisplayObject* target);
  void moveDrag();
  void compactLists();
  std::unique_ptr<State> state_;
  Point pointer_;
  bool pressed_ = false;
  int cancellerToken_ = 0;
};

}  // namespace keyhole

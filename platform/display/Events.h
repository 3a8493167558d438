#pragma once
// Input events of the display tree: pointer events that bubble from their target to the stage,
// and the device keys (the back key's default action can be prevented). Plain values: the stage
// makes one per dispatch and handlers borrow it for the call.

#include <cstdint>
#include <string>

namespace keyhole {

class DisplayObject;

enum class PointerKind { Press, Release, Click, Over, Out, Move };

const char* toString(PointerKind kind);

struct PointerEvent {
  PointerKind kind = PointerKind::Click;
  DisplayObject* target = nullptr;         // deepest input-enabled object under the pointer
  DisplayObject* currentTarget = nullptr;  // the object whose handler runs now
  double stageX = 0;
  double stageY = 0;
  bool propagationStopped = false;
  // The dispatch this event belongs to (listeners added after it began wait for the next); 0 until
  // it is dispatched.
  std::uint64_t serial = 0;

  void stopPropagation() { propagationStopped = true; }
};

enum class Key { Back, Menu };

struct KeyEvent {
  Key key = Key::Back;
  bool defaultPrevented = false;
  void preventDefault() { defaultPrevented = true; }
};

}  // namespace keyhole

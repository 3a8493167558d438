#pragma once
// A node of the display tree: position, transform, visibility, input switches, look, per-instance
// parameters and pointer handlers. Objects are owned by their parent Container through shared_ptr;
// callbacks that outlive a dispatch hold weak_ptr and check destroyed().

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Domain.h"
#include "platform/display/Events.h"
#include "platform/display/Geometry.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Look.h"
#include "platform/display/Tracked.h"

namespace keyhole {

class Container;
class Stage;
class Clip;

using PointerHandler = std::function<void(PointerEvent&)>;

struct Glow {
  std::uint32_t color = 0xFFFF66;
  double alpha = 1.0;
  double blur = 8;  // halo width in stage pixels
  double strength = 2;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // --- properties (fields: the game's scripts set them directly) ---
  // Those that move what a pointer can hit count their changes (see Tracked.h).
  Tracked<double> x{0};
  Tracked<double> y{0};
  Tracked<double> scaleX{1};
  Tracked<double> scaleY{1};
  Tracked<double> rotation{0};  // degrees, clockwise
  double alpha = 1;
  Tracked<bool> visible{true};
  bool mouseEnabled = true;  // false: never a pointer target itself (its children still can be)
  bool buttonMode = false;   // hand cursor over it

 private:
  std::shared_ptr<const Look> look_;  // here, beside the fields a hit test reads: one cache line

 public:
  std::optional<Glow> glow;  // drawn as a halo around the bounds
  // Children are drawn only inside this object's look box (a panel whose contents slide under its
  // edges). Drawing only: hit tests are unchanged.
  bool clipChildren = false;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  Container* parent() const { return parent_; }
  Stage* stage() const;  // null while not under the stage
  bool onStage() const { return stage() != nullptr; }

  // Set when the timeline removed the object because its frame span ended, or its package unloaded.
  // A destroyed object is never re-added; pending callbacks bound to it are dropped.
  bool destroyed() const { return destroyed_; }

  // The domain that was current when the object was created; its handlers and scripts run in it.
  DomainId domain() const { return domain_; }

  // --- content ---
  const std::shared_ptr<const Look>& look() const { return look_; }
  void setLook(std::shared_ptr<const Look> look);
  // Per-instance parameters from the scene file's placement ("params"); an empty object when none.
  const nlohmann::json& params() const { return params_; }
  void setParams(nlohmann::json params) { params_ = std::move(params); }
  // Convenience readers for params with a default.
  int paramInt(const std::string& key, int fallback = 0) const;
  std::string paramString(const std::string& key, const std::string& fallback = "") const;
  std::vector<int> paramInts(const std::string& key) const;

  // --- geometry ---
  Matrix localMatrix() const;   // from x, y, scale, rotation
  Matrix globalMatrix() const;  // local to stage
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  virtual Rect localBounds() const;  // own look plus visible children, in local space
  Rect bounds() const;               // in stage space
  double width() const { return bounds().w; }
  double height() const { return bounds().h; }
  // Point in stage space inside the bounds (a bounds test, not the drawn shape: all the game needs).
  bool hitTestPoint(double stageX, double stageY) const;
  // Stage-space bounds overlap.
  bool hitTestObject(const DisplayObject& other) const;

  // --- dragging (the stage moves the object with the pointer until stopDrag) ---
  // lockCenter: the object's bounds centre jumps to the pointer. bounds: limits for x and y.
  void startDrag(bool lockCenter = true, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();

  // --- pointer handlers ---
  // A handler is identified by its key (the handler's name, e.g. "continuefun"); adding a key that is
  // already there for the same kind changes nothing, so arming twice runs it once.
  void addListener(PointerKind kind, const std::string& key, PointerHandler handler);
  // The same, bound to `owner`: removed once the owner is destroyed or freed (never run after,
  // not even later in a dispatch under way), and the owner is held alive while the handler runs.
  void addListener(PointerKind kind, const std::string& key, PointerHandler handler, ListenerOwner owner);
  void removeListener(PointerKind kind, const std::string& key);
  bool hasListener(PointerKind kind, const std::string& key) const;
  void removeAllListeners();

  // Called by the display tree; subclasses override to react (the level root links the shell here).
  virtual void onAddedToStage() {}
  virtual void onRemovedFromStage() {}

  virtual Container* asContainer() { return nullptr; }
  virtual Clip* asClip() { return nullptr; }

  // --- for the runtime ---
  struct Listener {
    PointerKind kind;
    std::string key;
    PointerHandler handler;
    DomainId domain;
    bool removed = false;
    ListenerOwner owner;
    std::uint64_t addedAt = 0;  // the newest dispatch serial when it was added
  };
  // Runs this object's handlers of the event's kind (safe if they add or remove handlers or the
  // object itself). A handler stops the bubbling with event.stopPropagation().
  bool dispatchHere(PointerEvent& event);  // true when a handler ran
  void markDestroyed();                    // recursive; drops listeners
  void setParentInternal(Container* parent) { parent_ = parent; }
  virtual void dropDomain(DomainId id);  // removes (and destroys) what the domain added here
  virtual Stage* asStage() { return nullptr; }

 protected:
  // The name, or "(unnamed)", for log lines and errors.
  std::string nameForMessages() const;

 private:
  std::string name_;
  Container* parent_ = nullptr;
  bool destroyed_ = false;
  DomainId domain_;
  nlohmann::json params_ = nlohmann::json::object();
  std::vector<Listener> listeners_;
  int dispatching_ = 0;  // >0 while handlers run: removal marks, compaction waits
  void compactListeners();
  // Marks a listener removed and destroys its handler (compaction drops it later).
  static void retire(Listener& listener);
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

}  // namespace keyhole

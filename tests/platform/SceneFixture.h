#pragma once
// Test helper: a scene built from an inline scene file, with a recording clip class whose frame
// scripts write "<name>@<frame>" to a trace and can run a per-case hook ("w@1" -> code).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole::test {

struct Trace {
  std::vector<std::string> lines;
  std::map<std::string, std::function<void(Clip&)>> hooks;

  std::string joined() const {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
};

inline Trace*& currentTrace() {
  static Trace* trace = nullptr;
  return trace;
}

// Every frame gets a script that records its arrival, then runs the hook for it, if any.
class RecordingClip : public Clip {
 public:
  void onCreated() override {
    for (int f = 1; f <= totalFrames(); ++f) {
      addFrameScript(f, [this, f] {
        Trace* trace = currentTrace();
        if (!trace) return;
        std::string at = name() + "@" + std::to_string(f);
        trace->lines.push_back(at);
        auto hook = trace->hooks.find(at);
        if (hook != trace->hooks.end()) {
          auto fn = hook->second;  // a hook may replace the hooks
          fn(*this);
        }
      });
    }
  }
};

inline ClassRegistry testClasses() {
  ClassRegistry classes;
  classes.add<RecordingClip>("Rec");
  return classes;
}

inline std::shared_ptr<SymbolLibrary> loadScene(const std::string& json, ClassRegistry classes = testClasses()) {
  return SymbolLibrary::load(json, "test.json", std::move(classes));
}

// A stage with the scene's root added and its first frame entered, the way the host starts one.
struct World {
  Trace trace;
  Stage stage;
  std::shared_ptr<SymbolLibrary> library;
  ClipPtr root;

  explicit World(const std::string& json, ClassRegistry classes = testClasses()) {
    currentTrace() = &trace;
    library = loadScene(json, std::move(classes));
    root = std::dynamic_pointer_cast<Clip>(library->createRoot());
    root->setName("root");
    stage.addChild(root);
    root->enterFirstFrame();
  }
  ~World() { currentTrace() = nullptr; }

  Clip& clip(const std::string& path) {
    auto* c = dynamic_cast<Clip*>(root->findPath(path));
    if (!c) throw MissingChild("test: no clip " + path);
    return *c;
  }
  DisplayObject& object(const std::string& path) {
    auto* o = root->findPath(path);
    if (!o) throw MissingChild("test: no object " + path);
    return *o;
  }
  std::shared_ptr<DisplayObject> shared(const std::string& path) { return object(path).shared_from_this(); }
  void tap(double x, double y) {
    stage.pointerDown(x, y);
    stage.pointerUp(x, y);
  }
};

}  // namespace keyhole::test

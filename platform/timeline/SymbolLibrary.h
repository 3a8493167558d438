#pragma once
// The loaded content of one scene file: its symbols and the classes they bind to, and the factory
// that turns a symbol into a live display object. Shared by every clip made from it.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/Symbol.h"

namespace keyhole {

class DisplayObject;

// The scene file's "stage" entry.
struct StageInfo {
  double width = 800;
  double height = 480;
  double fps = 24;
};

// A scene file that cannot be used: the message names the file, the symbol and what is wrong.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SymbolLibrary : public std::enable_shared_from_this<SymbolLibrary> {
 public:
  // Parses and validates a scene file (see the design's scene format): bad JSON, an unknown symbol or
  // class, duplicate labels in a clip, a label or span outside the frames, a duplicate instance name
  // on one frame. Throws SceneError "<path>: symbol <S>: <what>".
  // The text may be a scene source with templates (expanded here) but not with includes: those are
  // resolved from a file (loadFile, or the build, which embeds the expansion in a package). It may
  // also be the compiled form the build embeds (CompiledScene.h), or the older compact form
  // (SceneJson.h) of a package built before it.
  static std::shared_ptr<SymbolLibrary> load(std::string_view json, const std::string& path, ClassRegistry classes);
  // Reads a scene file or scene source from disk, with its includes.
  static std::shared_ptr<SymbolLibrary> loadFile(const std::string& path, ClassRegistry classes);
  // Every check of load() on an expanded document, except that class names are not looked up (nor
  // the params their checks would read): the library the build compiles (CompiledScene.h).
  static std::shared_ptr<SymbolLibrary> check(const nlohmann::json& document, const std::string& path);

  const std::string& path() const { return path_; }
  const std::string& rootSymbol() const { return root_; }
  const SymbolDef* find(const std::string& symbol) const;
  const ClassRegistry& classes() const { return classes_; }

  // A new instance of the symbol: a Clip (of its class, if bound) with its frame-1 children built,
  // or a TextField for a text look. The clip's onCreated() has run; no frame script has run yet:
  // the parent's arrival (or the caller, with Clip::enterFirstFrame) runs them.
  std::shared_ptr<DisplayObject> create(const std::string& symbol) const;
  std::shared_ptr<DisplayObject> createRoot() const { return create(root_); }
  // An instance for a placement: its name, transform, switches and params are set before its own
  // frame-1 children are built and before onCreated() runs (so onCreated can read params).
  std::shared_ptr<DisplayObject> create(const Placement& placement) const;
  static void applyPlacement(DisplayObject& object, const Placement& placement);

  const StageInfo& stage() const { return stage_; }

 private:
  std::string path_;
  std::string root_;
  ClassRegistry classes_;
  std::map<std::string, SymbolDef> symbols_;
  StageInfo stage_;
  std::shared_ptr<DisplayObject> make(const std::string& symbol, const Placement* placement) const;
  friend class SceneParser;
  friend class CompiledSceneReader;
  friend std::string compileScene(const SymbolLibrary& library);
};

}  // namespace keyhole

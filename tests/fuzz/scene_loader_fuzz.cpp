// Fuzz target for the scene-file loader: any bytes either load into a library whose root is one of
// its symbols, or are refused with a SceneError that names the file; never a crash, a hang or any
// other exception. What loads is also built (its root with its frame-1 children), as the level
// host would, unless the placements multiply into more instances than a real scene holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Clip.h"
#include "platform/display/DisplayObject.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"

namespace {

constexpr const char* kPath = "fuzz.json";
constexpr double kMaxInstances = 5000;

// A class of each kind a scene binds to: the names the seed files use, all plain clips here.
keyhole::ClassRegistry classes() {
  keyhole::ClassRegistry registry;
  for (const char* name : {"LevelRoot", "WheelLock", "TileBoard", "Door"}) registry.add<keyhole::Clip>(name);
  return registry;
}

// Instances that creating `symbol` makes on frame 1, itself included (the loader has already
// refused cycles, so this ends; memoised, so a wide scene costs little).
double frameOneInstances(const keyhole::SymbolLibrary& lib, const std::string& symbol,
                         std::map<std::string, double>& memo) {
  if (auto it = memo.find(symbol); it != memo.end()) return it->second;
  double count = 1;
  if (const keyhole::SymbolDef* def = lib.find(symbol)) {
    for (const auto& p : def->placements) {
      if (p.spans(1)) count += frameOneInstances(lib, p.symbol, memo);
    }
  }
  memo[symbol] = count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<keyhole::SymbolLibrary> lib;
  try {
    lib = keyhole::SymbolLibrary::load(text, kPath, classes());
  } catch (const keyhole::SceneError& e) {
    // A refusal names the file it refused.
    if (std::string_view(e.what()).rfind(std::string(kPath) + ": ", 0) != 0) std::abort();
    return 0;
  }
  // Any other exception escapes and the fuzzer reports it: the loader must not throw anything else.
  if (!lib || !lib->find(lib->rootSymbol())) std::abort();

  std::map<std::string, double> memo;
  if (frameOneInstances(*lib, lib->rootSymbol(), memo) > kMaxInstances) return 0;
  std::shared_ptr<keyhole::DisplayObject> root = lib->createRoot();
  if (!root) std::abort();
  return 0;
}

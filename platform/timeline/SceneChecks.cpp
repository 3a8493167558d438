/*
 * Holds the checks that the text loader and the compiled reader both apply. The graph check makes
 * three passes whose order matters: unknown symbols first, since the later walks look names up
 * with at(), then recursion, then size, which would not end on a cycle. The class and picture path
 * checks stand alone and can be called while a symbol is still being read.
 */
#include "platform/timeline/SceneChecks.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

[[noreturn]] void failIn(const std::string& path, const std::string& symbol, const std::string& what) {
  throw SceneError(path + ": symbol " + symbol + ": " + what);
}

std::string placementName(const Placement& p, std::size_t index) {
  return "placement " + (p.name.empty() ? "#" + std::to_string(index + 1) : p.name);
}

// A depth-first walk. A symbol met again while still on the current path places itself; one
// already done is skipped, so shared symbols are walked once.
void checkRecursion(const std::string& file, const std::map<std::string, SymbolDef>& symbols) {
  std::map<std::string, int> state;  // 1: on the current path, 2: done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    state[name] = 1;
    path.push_back(name);
    for (const Placement& p : symbols.at(name).placements) {
      int s = state[p.symbol];
      if (s == 1) {
        // Starts the chain at the repeated symbol and leaves out what led to it. If Main places A,
        // A places B and B places A, the message says "A -> B -> A".
        auto from = std::find(path.begin(), path.end(), p.symbol);
        std::string chain;
        for (auto it = from; it != path.end(); ++it) chain += *it + " -> ";
        chain += p.symbol;
        failIn(file, p.symbol, "places itself (" + chain + ")");
      }
      if (s == 0) visit(p.symbol);
    }
    path.pop_back();
    state[name] = 2;
  };
  for (const auto& [name, def] : symbols)
    if (state[name] == 0) visit(name);
}

// What one instance of a symbol builds, counted over all its frames, so that a small file whose
// symbols fan out level after level cannot ask for millions of objects. Runs after the recursion
// check, so the walk ends.
void checkSize(const std::string& file, const std::map<std::string, SymbolDef>& symbols) {
  // Each symbol is measured once and remembered, so the work grows with the placements in the
  // file, not with the instances they would build.
  std::map<std::string, std::pair<long long, int>> seen;  // symbol -> (instances, depth)
  std::function<std::pair<long long, int>(const std::string&)> measure = [&](const std::string& name) {
    auto it = seen.find(name);
    if (it != seen.end()) return it->second;
    long long instances = 0;
    int depth = 0;
    for (const Placement& p : symbols.at(name).placements) {
      auto [childInstances, childDepth] = measure(p.symbol);
      // Each placement adds itself and all it builds: two placements of a symbol that builds 3
      // give 4, then 8. The sum stops at one past the limit, which is enough to refuse it and
      // cannot overflow.
      instances = std::min(instances + 1 + childInstances, kMaxSceneInstances + 1);
      depth = std::max(depth, childDepth + 1);
    }
    if (instances > kMaxSceneInstances)
      failIn(file, name,
             "builds more than " + std::to_string(kMaxSceneInstances) + " instances (placements nest too widely)");
    if (depth > kMaxSceneDepth)
      failIn(file, name,
             "nests placements " + std::to_string(depth) + " deep, more than " + std::to_string(kMaxSceneDepth));
    return seen[name] = {instances, depth};
  };
  for (const auto& [name, def] : symbols) measure(name);
}

}  // namespace

void checkSymbolGraph(const std::string& path, const std::map<std::string, SymbolDef>& symbols) {
  for (const auto& [name, def] : symbols)
    for (std::size_t i = 0; i < def.placements.size(); ++i)
      if (!symbols.count(def.placements[i].symbol))
        failIn(path, name, placementName(def.placements[i], i) + " uses unknown symbol " + def.placements[i].symbol);
  checkRecursion(path, symbols);
  checkSize(path, symbols);
}

void checkClassBound(const std::string& path, const SymbolDef& def, const ClassRegistry& classes) {
  // A symbol without a class passes as well.
  if (!def.className.empty() && def.className != "Clip" && def.className != "TextField" && !classes.has(def.className))
    failIn(path, def.name, "class " + def.className + " is not registered");
}

bool isPathInsidePackage(const std::string& picture) {
  if (picture.empty()) return true;
  if (picture[0] == '/' || picture.find('\\') != std::string::npos || picture.find('\0') != std::string::npos)
    return false;
  std::size_t start = 0;
  while (start <= picture.size()) {
    std::size_t slash = picture.find('/', start);
    // Compares whole segments, so "a/../b" is refused while "a..b" is an ordinary name.
    if (picture.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace keyhole

#pragma once
// Maps the class names a scene file binds symbols to ("WheelLock", "LevelRoot") to factories of
// C++ clips, each with an optional check of the params its placements carry. Each package (and the
// shell) fills its own registry before loading its scene file.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyhole {

class Clip;

class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Clip>()>;
  // Checks one placement's params for a class: one line per fault ("combination: must be a list
  // of whole numbers from 1"), none when the params are usable. The scene loader runs it on every
  // placement of a symbol bound to the class and refuses the file on the first fault.
  using ParamCheck = std::function<std::vector<std::string>(const nlohmann::json& params)>;

  void add(const std::string& className, Factory factory, ParamCheck check = {});
  template <class T>
  void add(const std::string& className, ParamCheck check = {}) {
    add(
        className, [] { return std::make_shared<T>(); }, std::move(check));
  }
  bool has(const std::string& className) const { return factories_.count(className) != 0; }
  std::shared_ptr<Clip> make(const std::string& className) const;  // null when unknown
  // The class's params check; null when it has none (or the class is unknown).
  const ParamCheck* paramCheck(const std::string& className) const;

 private:
  std::map<std::string, Factory> factories_;
  std::map<std::string, ParamCheck> checks_;
};

}  // namespace keyhole

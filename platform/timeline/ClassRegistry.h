#pragma once
// Maps the class names a scene file binds symbols to ("WheelLock", "LevelRoot") to factories of
// C++ clips. Each package (and the shell) fills its own registry before loading its scene file.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace keyhole {

class Clip;

class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Clip>()>;

  void add(const std::string& className, Factory factory);
  template <class T>
  void add(const std::string& className) {
    add(className, [] { return std::make_shared<T>(); });
  }
  bool has(const std::string& className) const { return factories_.count(className) != 0; }
  std::shared_ptr<Clip> make(const std::string& className) const;  // null when unknown

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace keyhole

/*
 * Keeps factories and optional param checks in two maps under the same class name, where adding a
 * name again replaces its factory and its check together.
 */
#include "platform/timeline/ClassRegistry.h"

#include "platform/display/Clip.h"

namespace keyhole {

void ClassRegistry::add(const std::string& className, Factory factory, ParamCheck check) {
  factories_[className] = std::move(factory);
  if (check) {
    checks_[className] = std::move(check);
  } else {
    // Without this, a class added again with no check would still be held to the earlier one's
    // rules.
    checks_.erase(className);
  }
}

std::shared_ptr<Clip> ClassRegistry::make(const std::string& className) const {
  auto it = factories_.find(className);
  if (it == factories_.end() || !it->second) return nullptr;
  return it->second();
}

const ClassRegistry::ParamCheck* ClassRegistry::paramCheck(const std::string& className) const {
  auto it = checks_.find(className);
  return it == checks_.end() ? nullptr : &it->second;
}

}  // namespace keyhole

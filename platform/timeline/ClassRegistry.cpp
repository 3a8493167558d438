#include "platform/timeline/ClassRegistry.h"

#include "platform/display/Clip.h"

namespace keyhole {

void ClassRegistry::add(const std::string& className, Factory factory) {
  factories_[className] = std::move(factory);
}

std::shared_ptr<Clip> ClassRegistry::make(const std::string& className) const {
  auto it = factories_.find(className);
  if (it == factories_.end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace keyhole

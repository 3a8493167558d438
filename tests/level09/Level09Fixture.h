#pragma once
// Level 9's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 9's definition and scene. Owned by each level 9 test.

#include <string>

#include "tests/support/LevelTest.h"

namespace keyhole::level09 {

class Level09Test : public testsupport::LevelTest {
 protected:
  Level09Test();

  // The game clip's child `name` as a T (null when absent or of another class).
  template <class T>
  T* part(const std::string& name) const {
    return dynamic_cast<T*>(game().findPath(name));
  }
  int frameOf(const std::string& path) const;
};

}  // namespace keyhole::level09

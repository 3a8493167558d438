#pragma once
// Level 5's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 5's definition and scene. Owned by each level 5 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level05 {

using testsupport::readFile;
using testsupport::readScene;

class Level05Test : public testsupport::LevelTest {
 protected:
  Level05Test();
};

}  // namespace keyhole::level05

#pragma once
// Level 3's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 3's definition and scene. Owned by each level 3 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level03 {

using testsupport::readFile;
using testsupport::readScene;

class Level03Test : public testsupport::LevelTest {
 protected:
  Level03Test();
};

}  // namespace keyhole::level03

#pragma once
// Level 1's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 1's definition and scene. Owned by each level 1 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level01 {

using testsupport::readFile;
using testsupport::readScene;

class Level01Test : public testsupport::LevelTest {
 protected:
  Level01Test();
};

}  // namespace keyhole::level01

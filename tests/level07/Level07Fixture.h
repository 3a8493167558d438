#pragma once
// Level 7's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 7's definition and scene. Owned by each level 7 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level07 {

class Level07Test : public testsupport::LevelTest {
 protected:
  Level07Test();
};

}  // namespace keyhole::level07

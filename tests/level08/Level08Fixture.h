#pragma once
// Level 8's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 8's definition and scene. Owned by each level 8 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level08 {

class Level08Test : public testsupport::LevelTest {
 protected:
  Level08Test();
};

}  // namespace keyhole::level08

#pragma once
// Level 6's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 6's definition and scene. Owned by each level 6 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level06 {

class Level06Test : public testsupport::LevelTest {
 protected:
  Level06Test();
};

}  // namespace keyhole::level06

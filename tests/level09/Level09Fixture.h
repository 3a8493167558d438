#pragma once
// Level 9's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 9's definition and scene. Owned by each level 9 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level09 {

class Level09Test : public testsupport::LevelTest {
 protected:
  Level09Test();
};

}  // namespace keyhole::level09

#pragma once
// Level 10's test world with no shell: the shared level test world (tests/support/LevelTest.h) on
// level 10's definition and scene. Owned by each level 10 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level10 {

class Level10Test : public testsupport::LevelTest {
 protected:
  explicit Level10Test(testsupport::RuntimeOptions options = {.playHooks = true});
};

}  // namespace keyhole::level10

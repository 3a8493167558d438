#pragma once
// Level 4's test world: the shared level test world (tests/support/LevelTest.h) on level 4's
// definition and scene, with play hooks, or with the stand-in shell for hosted loads. Owned by each
// level 4 test.

#include "tests/support/LevelTest.h"

namespace keyhole::level04 {

using testsupport::readFile;
using testsupport::readScene;

class Level04Test : public testsupport::LevelTest {
 protected:
  explicit Level04Test(testsupport::RuntimeOptions options = {.playHooks = true});
};

}  // namespace keyhole::level04

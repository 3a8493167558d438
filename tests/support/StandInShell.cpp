/*
 * Names the shell and makes its two clips, which LevelRuntime adds as children.
 */
#include "tests/support/StandInShell.h"

namespace keyhole::testsupport {

StandInShell::StandInShell() {
  setName("shell");
  loader = std::make_shared<Clip>();
  loader->setName("LoaderAnim");
  mc = std::make_shared<Clip>();
  mc->setName("mc");
}

}  // namespace keyhole::testsupport

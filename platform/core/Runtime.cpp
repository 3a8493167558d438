/*
 * Holds one static Runtime; a RuntimeScope copies it before overwriting it and later writes the
 * copy back.
 */
#include "platform/core/Runtime.h"

namespace keyhole {

namespace {
Runtime& installed() {
  static Runtime r;
  return r;
}
}  // namespace

Runtime& runtime() { return installed(); }

RuntimeScope::RuntimeScope(const Runtime& r) : previous_(installed()) { installed() = r; }
RuntimeScope::~RuntimeScope() { installed() = previous_; }

}  // namespace keyhole

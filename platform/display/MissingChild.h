#pragma once
// Thrown when a script or handler reaches for a child, label or member that is not there. Every
// dispatch boundary (frame script, input handler, delay, timer, tween end) catches it and logs it
// once: what the code did before stays done, nothing after runs, nothing crashes.

#include <stdexcept>
#include <string>

namespace keyhole {

class MissingChild : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A jump to a frame label the clip does not have.
class MissingLabel : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace keyhole

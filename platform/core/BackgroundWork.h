#pragma once
// Work on threads of their own that the process need not wait for when it ends (libraries loading
// ahead of need, the sound device opening): each such thread holds a Busy for as long as it runs,
// and main() leaves at once, without running the exit-time clean-up that would wait for the
// dynamic loader, while any is still held. Process-wide; any thread.

namespace keyhole::background {

class Busy {
 public:
  Busy();
  ~Busy();
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

bool busy();  // whether any Busy is held now

}  // namespace keyhole::background

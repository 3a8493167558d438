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

// main() says so once the app is about to leave: from then on an owner of such a thread lets it
// run on (detached) instead of waiting for it. Until then (tests, an owner destroyed mid-run) owners
// wait, so nothing the thread holds is left behind.
void leaveSoon();
bool leaving();

}  // namespace keyhole::background

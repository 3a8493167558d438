#pragma once
// A system library opened when it is first needed instead of before main(): the sound mixer and
// the network stack pull in dozens of libraries of their own that the first frame does not need.
// Opened once per process from any thread (the first caller opens and binds the functions, others
// wait for it), or ahead of need on a thread of its own (openInBackground), and never closed:
// what it hands out may be held until the process ends. Each library is one static object beside
// the platform code that uses it, with its table of functions.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace keyhole {

class LateLibrary {
 public:
  // `soname`: the file name the dynamic loader knows ("libcurl.so.4"). `bind` fills the caller's
  // table from the open library (false when a symbol is missing; why() says which).
  LateLibrary(const char* soname, std::function<bool(LateLibrary&)> bind);
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // Opens and binds the library (the first call; later calls wait for it or return at once). False
  // when it or one of its functions is missing; why() then says what.
  bool open();
  const std::string& why() const { return why_; }

  // Without waiting: whether open() has finished (and how), and whether someone is opening it.
  bool ready() const { return state_.load(std::memory_order_acquire) >= kOpen; }
  bool opening() const { return state_.load(std::memory_order_acquire) == kOpening; }

  // Fills `fn` with the function `name` (for the bind step); false when the library lacks it.
  template <class Fn>
  bool function(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(symbol(name));
    return fn != nullptr;
  }

  // Opens `libraries` on a new thread (the caller joins or detaches it; see BackgroundWork.h). Each counts as opening
  // from this call on, so a user can tell "not yet" from "nobody asked" (opening()).
  static std::thread openInBackground(std::vector<LateLibrary*> libraries);
  // Whether any library is being opened: the dynamic loader then holds its lock, and a library
  // the frame thread opened meanwhile (a sound driver) would wait for all of it.
  static bool anyOpening();

 private:
  static constexpr int kClosed = 0, kOpening = 1, kOpen = 2, kFailed = 3;
  void* symbol(const char* name);
  void markOpening();

  const char* soname_;
  std::function<bool(LateLibrary&)> bind_;
  std::once_flag once_;
  std::atomic<int> state_{kClosed};
  void* handle_ = nullptr;
  std::string why_;
};

}  // namespace keyhole

#include "platform/core/LateLibrary.h"

#include <dlfcn.h>

#include <memory>

#include "platform/core/BackgroundWork.h"

namespace keyhole {
namespace {
std::atomic<int> openingNow{0};  // libraries in the opening state, all threads
}  // namespace

bool LateLibrary::anyOpening() { return openingNow.load(std::memory_order_acquire) > 0; }

void LateLibrary::markOpening() {
  int expected = kClosed;
  if (state_.compare_exchange_strong(expected, kOpening, std::memory_order_acq_rel)) {
    openingNow.fetch_add(1, std::memory_order_acq_rel);
  }
}

LateLibrary::LateLibrary(const char* soname, std::function<bool(LateLibrary&)> bind)
    : soname_(soname), bind_(std::move(bind)) {}

bool LateLibrary::open() {
  std::call_once(once_, [this] {
    markOpening();
    // Bound at once (RTLD_NOW): a missing symbol shows here rather than in the middle of a frame.
    // Local, so nothing else in the process resolves against it by chance.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    bool ok = handle_ != nullptr;
    if (!ok) {
      const char* said = dlerror();
      why_ = std::string("cannot load ") + soname_ + (said ? std::string(": ") + said : std::string());
    } else if (bind_ && !bind_(*this)) {
      ok = false;
      if (why_.empty()) why_ = std::string("cannot set up ") + soname_;
    }
    state_.store(ok ? kOpen : kFailed, std::memory_order_release);
    openingNow.fetch_sub(1, std::memory_order_acq_rel);
  });
  return state_.load(std::memory_order_acquire) == kOpen;
}

void* LateLibrary::symbol(const char* name) {
  void* at = handle_ ? dlsym(handle_, name) : nullptr;
  if (!at && why_.empty()) why_ = std::string(soname_) + " has no " + name;
  return at;
}

std::thread LateLibrary::openInBackground(std::vector<LateLibrary*> libraries) {
  for (LateLibrary* l : libraries) l->markOpening();
  // Counted from now, not from when the thread first runs.
  auto busy = std::make_shared<background::Busy>();
  return std::thread([libraries = std::move(libraries), busy] {
    for (LateLibrary* l : libraries) l->open();
  });
}

}  // namespace keyhole

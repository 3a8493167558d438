/*
 * Keeps a process-wide count of held Busy objects and a leaving flag that is only ever set, both
 * atomic so threads need no mutex.
 */
#include "platform/core/BackgroundWork.h"

#include <atomic>

namespace keyhole::background {
namespace {
std::atomic<int> running{0};
std::atomic<bool> appLeaving{false};
}  // namespace

Busy::Busy() { running.fetch_add(1, std::memory_order_acq_rel); }
Busy::~Busy() { running.fetch_sub(1, std::memory_order_acq_rel); }
bool busy() { return running.load(std::memory_order_acquire) > 0; }
void leaveSoon() { appLeaving.store(true, std::memory_order_release); }
bool leaving() { return appLeaving.load(std::memory_order_acquire); }

}  // namespace keyhole::background

// Main's network monitor: one probe of the probe address at a time, restarted on every network
// change and on every entry to the host screen; only the newest probe's report counts.

#include "platform/core/Runtime.h"
#include "platform/host/Lifecycle.h"
#include "platform/net/Reachability.h"
#include "shell/Main.h"

namespace keyhole::shell {

void Main::init1() {
  if (Lifecycle* life = runtime().lifecycle) {
    life->addListener(LifecycleEvent::NetworkChange, "onNetworkChange", later([](Main& m) { m.onNetworkChange(); }));
  }
  monitorConnection();
}

void Main::netConnection() {
  monitorConnection();
  if (Lifecycle* life = runtime().lifecycle) {
    life->addListener(LifecycleEvent::NetworkChange, "onNetworkChange", later([](Main& m) { m.onNetworkChange(); }));
  }
}

void Main::monitorConnection() {
  Reachability* probe = runtime().reachability;
  if (!probe) return;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  probe->setOnReport([self](int generation, bool reachable) {
    if (auto alive = self.lock()) static_cast<Main*>(alive.get())->announceStatus(generation, reachable);
  });
  probeGeneration_ = probe->probe();
}

void Main::onNetworkChange() { monitorConnection(); }

void Main::announceStatus(int generation, bool available) {
  if (generation != probeGeneration_) return;
  DisplayObject* panel = find("netcheck");
  if (available) {
    if (panel) panel->visible = false;
    return;
  }
  const bool hostScreen = currentLabel() == "game";
  DisplayObject* loading = hostScreen ? find("LoaderAnim") : nullptr;
  const bool loaderShown = loading && loading->visible;
  // Never over a running level; while a level loads the retry button comes with the panel.
  if (panel && !(hostScreen && !loaderShown)) panel->visible = true;
  if (loaderShown) {
    if (auto* box = loading->asContainer()) {
      if (DisplayObject* retry = box->find("refresh_bt")) retry->visible = true;
    }
  }
}

}  // namespace keyhole::shell

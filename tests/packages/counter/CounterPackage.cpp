// A test package that reports through the log what the loader tests need to see: when its static
// constructor and destructor run, how many roots this copy of its statics has made, and what it
// registered with the runtime's services. Its root is a plain clip named "counter root".

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/package/LevelEntry.h"
#include "platform/package/PackageScene.h"
#include "platform/time/Scheduler.h"

namespace {

int rootsMade = 0;  // one copy per load

struct LoadMarker {
  LoadMarker() { keyhole::log::warn("test package: constructed"); }
  ~LoadMarker() { keyhole::log::warn("test package: destroyed"); }
} marker;

// Captured by the package's callbacks: its destructor tells when the runtime let go of them.
struct CallbackState {
  ~CallbackState() { keyhole::log::warn("test package: callback released"); }
};

std::shared_ptr<keyhole::Clip> makeRoot() {
  ++rootsMade;
  keyhole::log::warn("test package: root " + std::to_string(rootsMade) + " scene " +
                     std::to_string(keyhole::package_scene::kSceneSize) + " " +
                     std::string(keyhole::package_scene::kSceneJson));
  keyhole::Runtime& rt = keyhole::runtime();
  if (rt.scheduler) {
    auto state = std::make_shared<CallbackState>();
    rt.scheduler->delay(1000, [state] { keyhole::log::warn("test package: delay fired"); });
    rt.scheduler->every(500, [state] { keyhole::log::warn("test package: timer fired"); });
  }
  if (rt.audio) {
    keyhole::ChannelId channel = rt.audio->play("tick", 1.0);
    keyhole::log::warn("test package: sound " + std::to_string(channel));
  }
  auto root = std::make_shared<keyhole::Clip>();
  root->setName("counter root");
  return root;
}

}  // namespace

KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &makeRoot)

#pragma once
// Test helper for the host tests: a stage with a clock, lifecycle, play hooks, stores in a temp
// folder and the frame loop over them, plus a maker of named boxes.

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Lifecycle.h"
#include "platform/host/PlayHooks.h"
#include "platform/host/PlayRunner.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "support/StoreTestSupport.h"

namespace keyhole::test {

// A named container with a box look of w x h at (x, y) in its parent; added to `parent`.
inline Container& addBox(Container& parent, const std::string& name, double x, double y, double w, double h,
                         std::uint32_t fill = 0x808080) {
  auto box = std::make_shared<Container>();
  box->setName(name);
  box->x = x;
  box->y = y;
  auto look = std::make_shared<Look>();
  look->kind = Look::Kind::Box;
  look->w = w;
  look->h = h;
  look->fill = fill;
  box->setLook(look);
  parent.addChild(box);
  return *box;
}

struct HostFixture {
  storetest::TempDir data;
  Scheduler scheduler{24};
  StoreRegistry stores{data.path()};
  Lifecycle lifecycle;
  PlayHooks hooks;
  Stage stage;
  FrameLoop loop{FrameServices{&stage, &scheduler, nullptr, &stores, &lifecycle, nullptr, nullptr}};

  PlayContext context() {
    PlayContext c;
    c.loop = &loop;
    c.stage = &stage;
    c.stores = &stores;
    c.hooks = &hooks;
    return c;
  }
  PlayRunner::Outcome play(const std::string& script) {
    PlayRunner runner(context());
    return runner.runText(script, "t.play");
  }
};

}  // namespace keyhole::test

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "platform/display/Clip.h"
#include "platform/host/NameResolver.h"

namespace keyhole {
namespace {

using test::addBox;

// stage
//   room: door, key (visible), panel: key (visible), lamp (hidden)
//   menu (hidden): lamp (visible itself), door2
struct Tree : ::testing::Test {
  Stage stage;
  Container* room = nullptr;
  Container* panelKey = nullptr;
  void SetUp() override {
    room = &addBox(stage, "room", 0, 0, 800, 480);
    addBox(*room, "door", 10, 10, 50, 100);
    addBox(*room, "key", 100, 10, 20, 20);
    Container& panel = addBox(*room, "panel", 300, 0, 200, 200);
    panelKey = &addBox(panel, "key", 5, 5, 20, 20);
    addBox(*room, "lamp", 600, 0, 20, 40).visible = false;
    Container& menu = addBox(stage, "menu", 0, 0, 100, 100);
    menu.visible = false;
    addBox(menu, "lamp", 0, 0, 10, 10);
    addBox(menu, "door2", 0, 0, 10, 10);
  }
};

TEST_F(Tree, ABareNameMustMatchExactlyOneVisibleInstance) {
  NameResolver r(stage);
  struct Case {
    const char* name;
    const char* foundPath;  // "" when it must fail
    const char* error;      // part of the message when it fails
  } cases[] = {
      {"door", "room.door", ""},
      {"panel", "room.panel", ""},
      {"key", "", "2 visible instances named \"key\": room.key, room.panel.key"},
      {"nothing", "", "no instance named \"nothing\""},
      // Hidden itself, or under a hidden parent: seen, but not a match.
      {"lamp", "", "no visible instance named \"lamp\" (hidden: room.lamp, menu.lamp)"},
      {"door2", "", "hidden: menu.door2"},
  };
  for (const auto& c : cases) {
    auto found = r.resolve(c.name);
    if (*c.foundPath) {
      ASSERT_TRUE(found) << c.name << ": " << found.error;
      EXPECT_EQ(NameResolver::pathOf(found.object), c.foundPath) << c.name;
    } else {
      EXPECT_FALSE(found) << c.name;
      EXPECT_NE(found.error.find(c.error), std::string::npos) << c.name << " -> " << found.error;
    }
  }
}

TEST_F(Tree, ADottedPathNamesOneObjectEvenAmongNamesakesAndSaysWhereItBroke) {
  NameResolver r(stage);
  auto a = r.resolve("room.panel.key");
  ASSERT_TRUE(a) << a.error;
  EXPECT_EQ(a.object, panelKey);
  // The first segment need not be a child of the stage: it is found like a bare name.
  auto b = r.resolve("panel.key");
  ASSERT_TRUE(b) << b.error;
  EXPECT_EQ(b.object, panelKey);
  // A path may reach a hidden object (expect hidden needs that).
  auto c = r.resolve("menu.lamp");
  ASSERT_TRUE(c) << c.error;
  EXPECT_FALSE(NameResolver::shown(c.object));

  auto missing = r.resolve("room.panel.knob");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("room.panel has no child \"knob\" (children: key)"), std::string::npos) << missing.error;
  auto ambiguousFirst = r.resolve("key.x");
  EXPECT_FALSE(ambiguousFirst);
  EXPECT_NE(ambiguousFirst.error.find("room.key, room.panel.key"), std::string::npos) << ambiguousFirst.error;
}

TEST_F(Tree, TheShellSegmentIsTheRegisteredTimeline) {
  auto shell = std::make_shared<Clip>();
  shell->setName("Main");
  stage.addChild(shell);
  addBox(*shell, "netcheck", 0, 0, 10, 10);
  NameResolver withShell(stage, [&] { return shell.get(); });
  auto found = withShell.resolve("shell.netcheck");
  ASSERT_TRUE(found) << found.error;
  EXPECT_EQ(NameResolver::pathOf(found.object), "Main.netcheck");
  EXPECT_EQ(withShell.resolve("shell").object, shell.get());

  NameResolver without(stage);
  EXPECT_NE(without.resolve("shell.netcheck").error.find("no shell timeline"), std::string::npos);
}

}  // namespace
}  // namespace keyhole

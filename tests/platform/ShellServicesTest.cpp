/*
 * Checks that findShell climbs from a display object through its parents and returns the first one
 * that offers ShellServices, or nullptr when there is none. The trees are built with addChild, and
 * the result follows the parents as they are at the time of the call.
 */
#include <gtest/gtest.h>
#include <memory>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/package/ShellServices.h"

namespace keyhole {
namespace {

// The smallest shell: a container that offers the level contract.
class FakeShell : public Container, public ShellServices {
 public:
  // The coin and hint counts keep what is set, so a test can tell which shell a call reached.
  int coinPoint() const override { return coins; }
  void setCoinPoint(int c) override { coins = c; }
  int hintPoint() const override { return hints; }
  void setHintPoint(int h) override { hints = h; }
  int langvar() const override { return 1; }
  bool soundfx() const override { return false; }
  DisplayObject* LoaderAnim() override { return nullptr; }
  void Updatefun() override {}
  void storeobject1() override {}
  void mutefun2() override {}
  void purchaseEarn() override {}

  int coins = 0;
  int hints = 0;
};

TEST(FindShell, ALevelFindsTheNearestShellAboveIt) {
  auto outer = std::make_shared<FakeShell>();
  auto inner = std::make_shared<FakeShell>();
  auto mc = std::make_shared<Container>();
  auto root = std::make_shared<Clip>();
  auto deep = std::make_shared<Clip>();
  outer->addChild(inner);
  inner->addChild(mc);
  mc->addChild(root);
  root->addChild(deep);

  // ShellServices is the second base of FakeShell, so the cast yields the address of that part,
  // the one findShell returns.
  EXPECT_EQ(findShell(deep.get()), static_cast<ShellServices*>(inner.get()));
  EXPECT_EQ(findShell(root.get()), static_cast<ShellServices*>(inner.get()));
  // The search begins with the object itself, so a shell finds itself.
  EXPECT_EQ(findShell(outer.get()), static_cast<ShellServices*>(outer.get()));

  findShell(deep.get())->setCoinPoint(40);
  EXPECT_EQ(inner->coins, 40);
}

TEST(FindShell, APackageRunningByItselfHasNoShell) {
  auto mc = std::make_shared<Container>();
  auto root = std::make_shared<Clip>();
  mc->addChild(root);
  EXPECT_EQ(findShell(root.get()), nullptr);
  EXPECT_EQ(findShell(nullptr), nullptr);

  // Taken off the shell's tree, the level no longer reaches it.
  auto shell = std::make_shared<FakeShell>();
  shell->addChild(mc);
  // Shows that the shell was within reach, so the nullptr below is due to the removal.
  ASSERT_NE(findShell(root.get()), nullptr);
  shell->removeChild(mc.get());
  EXPECT_EQ(findShell(root.get()), nullptr);
}

}  // namespace
}  // namespace keyhole

#pragma once
// A stand-in for the app shell above a level under test: the level contract's members backed by
// plain fields, with counters of what the level called, plus the shell's loading animation and the
// host clip `mc` a hosted level goes under. Owned by the LevelRuntime that puts it on the stage.

#include <memory>

#include "platform/display/Clip.h"
#include "platform/package/ShellServices.h"

namespace keyhole::testsupport {

class StandInShell : public Clip, public ShellServices {
 public:
  StandInShell();

  int coinPoint() const override { return coins; }
  void setCoinPoint(int c) override { coins = c; }
  int hintPoint() const override { return hints; }
  void setHintPoint(int h) override { hints = h; }
  int langvar() const override { return language; }
  bool soundfx() const override { return effectsOff; }
  DisplayObject* LoaderAnim() override { return loader.get(); }
  void Updatefun() override { ++updates; }
  void storeobject1() override { ++saves; }
  void mutefun2() override { ++musicToggles; }
  void purchaseEarn() override { ++earnOpened; }

  Clip& host() { return *mc; }

  int coins = 150;
  int hints = 0;
  int language = 1;
  bool effectsOff = false;
  int updates = 0;
  int saves = 0;
  int musicToggles = 0;
  int earnOpened = 0;
  std::shared_ptr<Clip> loader;
  std::shared_ptr<Clip> mc;
};

}  // namespace keyhole::testsupport

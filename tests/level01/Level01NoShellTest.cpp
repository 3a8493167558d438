// Level 1 played with no shell above it: the level section of the shell's play script
// (tests/play/level01.play, between its level markers) runs against the package's root placed
// straight on the stage, and the level reaches "end" with its store emptied.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "levels/level01/Level01Package.h"
#include "levelstate/Data.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Domain.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/PlayHooks.h"
#include "platform/host/PlayRunner.h"
#include "platform/links/LinkOpener.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole::level01 {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string kPlayScript = std::string(KEYHOLE_SOURCE_DIR) + "/tests/play/level01.play";
constexpr const char* kLevelStart = "# -- level 1 --";
constexpr const char* kLevelEnd = "# -- end of level 1 --";

// The lines between the markers; the rest of each line keeps its place so that failures name the
// line of the shell's script.
std::string levelSection(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  std::string out;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind(kLevelStart, 0) == 0) inside = true;
    else if (line.rfind(kLevelEnd, 0) == 0) inside = false;
    out += (inside ? line : std::string()) + "\n";
  }
  return out;
}

class Level01NoShell : public ::testing::Test {
 protected:
  Level01NoShell() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-level01-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    dataDir_ = pattern;
    stores_ = std::make_unique<StoreRegistry>(dataDir_);
    FrameServices services;
    services.stage = &stage_;
    services.scheduler = &scheduler_;
    services.tweens = &tweens_;
    services.stores = stores_.get();
    loop_ = std::make_unique<FrameLoop>(services);
    Runtime r;
    r.stage = &stage_;
    r.scheduler = &scheduler_;
    r.tweens = &tweens_;
    r.stores = stores_.get();
    r.audio = &audio_;
    r.links = &links_;
    r.playHooks = &hooks_;
    scope_ = std::make_unique<RuntimeScope>(r);
  }

  ~Level01NoShell() override {
    domain::cancel(domain_);
    if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
    root_.reset();
    scope_.reset();
    loop_.reset();
    stores_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  void load() {
    domain_ = domain::create("level1");
    {
      DomainScope in(domain_);
      root_ = std::dynamic_pointer_cast<LevelRoot>(buildRoot(readFile(KEYHOLE_LEVEL01_SCENE), KEYHOLE_LEVEL01_SCENE));
    }
    ASSERT_TRUE(root_);
    stage_.addChild(root_);
    ASSERT_NE(root_->gameMc(), nullptr);
    // `expect label` without a clip reads the game clip, as the shell's hook would name it.
    DomainScope in(domain_);
    std::weak_ptr<DisplayObject> weakRoot = root_;
    hooks_.setDefaultClip([weakRoot]() -> Clip* {
      auto r = std::dynamic_pointer_cast<LevelRoot>(weakRoot.lock());
      return r ? r->gameMc() : nullptr;
    });
  }

  PlayRunner::Outcome play(const std::string& text) {
    PlayContext ctx;
    ctx.loop = loop_.get();
    ctx.stage = &stage_;
    ctx.stores = stores_.get();
    ctx.hooks = &hooks_;
    PlayRunner runner(ctx);
    return runner.runText(text, kPlayScript);
  }

  GameClip& game() { return *root_->gameMc(); }

  std::filesystem::path dataDir_;
  Stage stage_;
  Scheduler scheduler_;
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  RecordingLinkOpener links_;
  PlayHooks hooks_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<LevelRoot> root_;
  DomainId domain_ = kAppDomain;
};

TEST_F(Level01NoShell, PlaysFromTheTitleToTheEnd) {
  const std::string script = readFile(kPlayScript);
  ASSERT_NE(script.find(kLevelStart), std::string::npos) << kPlayScript << " has no level section";
  load();
  ASSERT_EQ(game().currentLabel(), "start");

  PlayRunner::Outcome outcome = play(levelSection(script));
  ASSERT_TRUE(outcome.ok) << outcome.message;

  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_EQ(root_->theParent, nullptr);
  // Nothing is heard without a shell, and the level's store is empty once it has ended.
  for (const AudioCall& c : audio_.calls()) EXPECT_NE(c.op, AudioCall::Op::Play) << c.name;
  EXPECT_TRUE(stores_->open("escape1")->keys().empty());
}

}  // namespace
}  // namespace keyhole::level01

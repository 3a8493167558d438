#include "level01/support/Level01Fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "levels/level01/Level01Package.h"

namespace keyhole::level01 {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Level01Test::Level01Test() {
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

Level01Test::~Level01Test() {
  domain::cancel(domain_);
  if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
  root_.reset();
  scope_.reset();
  loop_.reset();
  stores_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void Level01Test::load() { load(readFile(KEYHOLE_LEVEL01_SCENE), KEYHOLE_LEVEL01_SCENE); }

void Level01Test::load(const std::string& scene, const std::string& path) {
  domain_ = domain::create("level1");
  {
    DomainScope in(domain_);
    root_ = std::dynamic_pointer_cast<LevelRoot>(buildRoot(scene, path));
  }
  ASSERT_TRUE(root_);
  ASSERT_NE(root_->gameMc(), nullptr);
  stage_.addChild(root_);
  // `expect label` without a clip reads the game clip, as the shell's hook would name it.
  DomainScope in(domain_);
  std::weak_ptr<DisplayObject> weakRoot = root_;
  hooks_.setDefaultClip([weakRoot]() -> Clip* {
    auto r = std::dynamic_pointer_cast<LevelRoot>(weakRoot.lock());
    return r ? r->gameMc() : nullptr;
  });
}

void Level01Test::startNewGame() {
  load();
  if (HasFatalFailure()) return;
  game().playfun();
  wait(100);
}

PlayRunner::Outcome Level01Test::play(const std::string& text, const std::string& file) {
  PlayContext ctx;
  ctx.loop = loop_.get();
  ctx.stage = &stage_;
  ctx.stores = stores_.get();
  ctx.hooks = &hooks_;
  PlayRunner runner(ctx);
  return runner.runText(text, file);
}

}  // namespace keyhole::level01

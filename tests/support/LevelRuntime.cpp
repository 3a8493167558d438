/*
 * Builds a level's world for a test and takes it down again. The constructor makes the folder, the
 * stores on it and the frame loop, then installs the services as the runtime; the destructor
 * undoes these in reverse. In between, buildLevel must come before placeLevel, pointPlayAtGame and
 * visit, which use the root and domain it sets.
 */
#include "tests/support/LevelRuntime.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/timeline/SceneSource.h"

namespace keyhole::testsupport {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string readScene(const std::string& path) { return expandSceneFile(path).document.dump(); }

LevelRuntime::LevelRuntime(const std::string& label, RuntimeOptions options) {
  const std::filesystem::path parent =
      options.dataParent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(options.dataParent);
  std::string pattern = (parent / ("keyhole-" + label + "-XXXXXX")).string();
  // mkdtemp writes the unique name over the six X's in place, so pattern is the real path
  // afterwards: label level03 gives keyhole-level03- and six characters.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  dataDir_ = pattern;
  stores_ = std::make_unique<StoreRegistry>(dataDir_, options.writes);
  if (options.settings) settings_ = Settings::load(KEYHOLE_SOURCE_DIR "/assets/settings.json");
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
  if (settings_) r.settings = &*settings_;
  if (options.playHooks) r.playHooks = &hooks_;
  scope_ = std::make_unique<RuntimeScope>(r);
  if (options.shell) {
    shell_ = std::make_shared<StandInShell>();
    stage_.addChild(shell_);
    shell_->addChild(shell_->loader);
    shell_->addChild(shell_->mc);
  }
}

LevelRuntime::~LevelRuntime() {
  // The domain is asked too, because a build that gave no LevelRoot leaves root_ null with its
  // domain still to cancel.
  if (root_ || levelDomain_ != kAppDomain) dropLevel();
  // The runtime holds plain pointers to the stores, so it goes first; the folder goes last, once
  // no store is left to use it.
  scope_.reset();
  loop_.reset();
  stores_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void LevelRuntime::buildLevel(const std::string& domainName, const std::function<std::shared_ptr<Clip>()>& build) {
  levelDomain_ = domain::create(domainName);
  DomainScope in(levelDomain_);
  root_ = std::dynamic_pointer_cast<LevelRoot>(build());
}

void LevelRuntime::placeLevel(bool hosted) {
  if (hosted) {
    shell_->host().addChild(root_);
  } else {
    stage_.addChild(root_);
  }
}

void LevelRuntime::pointPlayAtGame() {
  DomainScope in(levelDomain_);
  // The hook can outlive the level, so it holds the root weakly: after dropLevel it gives null
  // instead of keeping the old level alive.
  std::weak_ptr<DisplayObject> weakRoot = root_;
  hooks_.setDefaultClip([weakRoot]() -> Clip* {
    auto r = std::dynamic_pointer_cast<LevelRoot>(weakRoot.lock());
    return r ? r->gameMc() : nullptr;
  });
}

PlayRunner::Outcome LevelRuntime::play(const std::string& text, const std::string& file) {
  PlayContext ctx;
  ctx.loop = loop_.get();
  ctx.stage = &stage_;
  ctx.stores = stores_.get();
  ctx.hooks = &hooks_;
  PlayRunner runner(ctx);
  return runner.runText(text, file);
}

void LevelRuntime::dropLevel() {
  domain::cancel(levelDomain_);
  // A level built but never placed has no parent to leave.
  if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
  root_.reset();
}

void LevelRuntime::visit(const std::string& view) {
  DomainScope in(levelDomain_);
  game().gotoAndStop(view);
}

void LevelRuntime::revisit(const std::string& view) {
  visit("main1");
  visit(view);
}

void LevelRuntime::tapAt(double x, double y) {
  loop_->queuePointerDown(x, y);
  loop_->queuePointerUp(x, y);
  loop_->tick();
}

std::vector<std::string> LevelRuntime::playedSounds() const {
  std::vector<std::string> names;
  for (const AudioCall& c : audio_.calls()) {
    if (c.op == AudioCall::Op::Play) names.push_back(c.name);
  }
  return names;
}

}  // namespace keyhole::testsupport

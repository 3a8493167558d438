#include "PuzzleFixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/EngineClasses.h"
#include "engine/chrome/ChromeClasses.h"
#include "levelstate/Data.h"
#include "puzzles/PuzzleClasses.h"

namespace keyhole::puzzletest {

namespace {

const char* kScene = KEYHOLE_SOURCE_DIR "/tests/puzzles/fixture/scene.json";

const std::string& sceneText() {
  static const std::string text = [] {
    std::ifstream in(kScene);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

}  // namespace

FakeShell::FakeShell() {
  setName("shell");
  loader = std::make_shared<Clip>();
  loader->setName("LoaderAnim");
  mc = std::make_shared<Clip>();
  mc->setName("mc");
}

PuzzleTest::PuzzleTest() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-puzzles-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  dataDir_ = pattern;
  stores_ = std::make_unique<StoreRegistry>(dataDir_);
  settings_ = Settings::load(KEYHOLE_SOURCE_DIR "/assets/settings.json");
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
  r.settings = &*settings_;
  scope_ = std::make_unique<RuntimeScope>(r);
  shell_ = std::make_shared<FakeShell>();
  stage_.addChild(shell_);
  shell_->addChild(shell_->loader);
  shell_->addChild(shell_->mc);
  CountingAnim::starts().clear();
}

PuzzleTest::~PuzzleTest() {
  if (root_) leaveLevel();
  scope_.reset();
  loop_.reset();
  stores_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void PuzzleTest::start(const std::string& view, bool hosted) {
  if (root_) leaveLevel();
  levelDomain_ = domain::create("puzzle-fixture");
  {
    DomainScope in(levelDomain_);
    ClassRegistry classes;
    registerPuzzleClasses(classes);
    registerChromeClasses(classes);
    registerFixtureClasses(classes);
    root_ = std::dynamic_pointer_cast<LevelRoot>(buildLevelRoot(sceneText(), kScene, std::move(classes)));
  }
  ASSERT_TRUE(root_);
  ASSERT_TRUE(root_->gameMc());
  if (hosted) {
    shell_->mc->addChild(root_);
  } else {
    stage_.addChild(root_);
  }
  game().playfun();
  wait(50);
  ASSERT_EQ(game().currentLabel(), "main1");
  audio_.clearCalls();
  visit(view);
}

void PuzzleTest::visit(const std::string& view) {
  DomainScope in(levelDomain_);
  game().gotoAndStop(view);
}

void PuzzleTest::revisit(const std::string& view) {
  visit("main1");
  visit(view);
}

void PuzzleTest::leaveLevel() {
  domain::cancel(levelDomain_);
  if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
  root_.reset();
}

DisplayObject* PuzzleTest::at(const std::string& path) const { return game().findPath(path); }

Clip* PuzzleTest::clip(const std::string& path) const {
  DisplayObject* o = at(path);
  return o ? o->asClip() : nullptr;
}

bool PuzzleTest::shown(const std::string& path) const {
  DisplayObject* o = at(path);
  return o && o->visible;
}

void PuzzleTest::tap(const std::string& path) {
  DisplayObject* o = root_->findPath(path);
  if (!o) o = at(path);
  ASSERT_NE(o, nullptr) << path;
  Point c = o->bounds().centre();
  loop_->queuePointerDown(c.x, c.y);
  loop_->queuePointerUp(c.x, c.y);
  loop_->tick();
}

std::optional<Value> PuzzleTest::stored(const std::string& key) { return stores_->open("escape98")->get(key); }

std::vector<std::string> PuzzleTest::playedSounds() const {
  std::vector<std::string> names;
  for (const AudioCall& c : audio_.calls()) {
    if (c.op == AudioCall::Op::Play) names.push_back(c.name);
  }
  return names;
}

}  // namespace keyhole::puzzletest

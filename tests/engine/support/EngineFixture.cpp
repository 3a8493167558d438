#include "EngineFixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/display/TextField.h"

namespace keyhole::enginetest {

namespace {

std::string readScene() {
  std::ifstream in(testlevel::kScenePath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string& sceneText() {
  static const std::string text = readScene();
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

EngineTest::EngineTest() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-engine-XXXXXX").string();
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
  scope_ = std::make_unique<RuntimeScope>(r);
  shell_ = std::make_shared<FakeShell>();
  stage_.addChild(shell_);
  shell_->addChild(shell_->loader);
  shell_->addChild(shell_->mc);
}

EngineTest::~EngineTest() {
  if (root_) leave();
  scope_.reset();
  loop_.reset();
  stores_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::load(bool hosted) {
  build();
  if (!root_) return;
  if (hosted) {
    shell_->host().addChild(root_);
  } else {
    stage_.addChild(root_);
  }
}

void EngineTest::build() {
  if (root_) leave();
  levelDomain_ = domain::create("testlevel");
  {
    DomainScope in(levelDomain_);
    root_ = std::dynamic_pointer_cast<LevelRoot>(testlevel::buildRoot(sceneText(), testlevel::kScenePath));
  }
  ASSERT_TRUE(root_);
  ASSERT_TRUE(root_->gameMc());
}

void EngineTest::leave() {
  domain::cancel(levelDomain_);
  if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
  root_.reset();
  stores_->flushDirty();
}

void EngineTest::startNewGame(bool hosted) {
  load(hosted);
  game().playfun();
  if (label() != "game") game().playfun1();  // a save was there: its new game
  wait(50);
}

void EngineTest::continueGame(bool hosted) {
  load(hosted);
  game().continuefun();
  wait(50);
}

DisplayObject* EngineTest::at(const std::string& path) const { return game().findPath(path); }

void EngineTest::tapAt(double x, double y) {
  loop_->queuePointerDown(x, y);
  loop_->queuePointerUp(x, y);
  loop_->tick();
}

void EngineTest::tap(const std::string& path) {
  DisplayObject* o = at(path);
  ASSERT_NE(o, nullptr) << path;
  Point c = o->bounds().centre();
  tapAt(c.x, c.y);
}

std::string EngineTest::counter(int n) const {
  TextField* t = slot(n).txt();
  return t ? t->text : std::string("<no txt>");
}

std::vector<std::string> EngineTest::playedSounds() const {
  std::vector<std::string> names;
  for (const AudioCall& c : audio_.calls()) {
    if (c.op == AudioCall::Op::Play) names.push_back(c.name);
  }
  return names;
}

Value EngineTest::reopenedValue(const std::string& key) {
  stores_->flushDirty();
  StoreRegistry fresh(dataDir_);
  std::optional<Value> v = fresh.open("escape99")->get(key);
  return v ? *v : Value();
}

}  // namespace keyhole::enginetest

#include "FamilyFixture.h"

#include <stdlib.h>

#include "engine/EngineClasses.h"
#include "levelstate/Data.h"
#include "platform/store/Store.h"
#include "puzzles/PuzzleClasses.h"

namespace keyhole::familytest {

namespace {

std::vector<FamilyInstance> allInstances() {
  std::vector<FamilyInstance> all = level1Instances();
  for (const FamilyInstance& in : formInstances()) all.push_back(in);
  for (const FamilyInstance& in : brokenInstances()) all.push_back(in);
  return all;
}

const std::string& sceneText() {
  static const std::string text = buildFamilyScene(allInstances());
  return text;
}

LevelTables familyTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::A;
  t.str_name.assign(32, "");
  for (int i = 1; i <= 30; ++i) t.str_name[i] = "item" + std::to_string(i);
  t.checkArr.assign(32, 0);
  return t;
}

}  // namespace

const FamilyInstance& instance(const std::string& view) {
  static const std::vector<FamilyInstance> all = allInstances();
  for (const FamilyInstance& in : all) {
    if (in.view == view) return in;
  }
  throw std::out_of_range("no family instance " + view);
}

StandInShell::StandInShell() {
  setName("shell");
  loader = std::make_shared<Clip>();
  loader->setName("LoaderAnim");
  host = std::make_shared<Clip>();
  host->setName("mc");
}

FamilyTest::FamilyTest() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-families-XXXXXX").string();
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
  scope_ = std::make_unique<RuntimeScope>(r);
  shell_ = std::make_shared<StandInShell>();
  stage_.addChild(shell_);
  shell_->addChild(shell_->loader);
  shell_->addChild(shell_->host);
}

FamilyTest::~FamilyTest() {
  domain::cancel(levelDomain_);
  if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
  root_.reset();
  scope_.reset();
  loop_.reset();
  stores_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void FamilyTest::start(const std::string& view, bool hosted) {
  levelDomain_ = domain::create("families");
  {
    DomainScope in(levelDomain_);
    ClassRegistry classes;
    registerPuzzleClasses(classes);
    classes.add("FamilyGame", [] { return std::make_shared<GameClip>(familyTables()); });
    root_ = std::dynamic_pointer_cast<LevelRoot>(buildLevelRoot(sceneText(), "families.json", std::move(classes)));
  }
  ASSERT_TRUE(root_);
  ASSERT_TRUE(root_->gameMc());
  if (hosted) {
    shell_->host->addChild(root_);
  } else {
    stage_.addChild(root_);
  }
  {
    DomainScope in(levelDomain_);
    game().playfun();
  }
  wait(50);
  ASSERT_EQ(game().currentLabel(), "main1");
  visit(view);
}

void FamilyTest::visit(const std::string& view) {
  DomainScope in(levelDomain_);
  game().gotoAndStop(view);
}

void FamilyTest::revisit(const std::string& view) {
  visit("main1");
  visit(view);
}

DisplayObject* FamilyTest::at(const std::string& path) const {
  if (DisplayObject* o = root_->findPath(path)) return o;
  return game().findPath(path);
}

Clip* FamilyTest::clip(const std::string& path) const {
  DisplayObject* o = at(path);
  return o ? o->asClip() : nullptr;
}

int FamilyTest::frameOf(const std::string& path) const {
  Clip* c = clip(path);
  return c ? c->currentFrame() : 0;
}

void FamilyTest::tapAt(double x, double y) {
  loop_->queuePointerDown(x, y);
  loop_->queuePointerUp(x, y);
  loop_->tick();
}

void FamilyTest::tap(const std::string& path) {
  DisplayObject* o = at(path);
  ASSERT_NE(o, nullptr) << path;
  Point c = o->bounds().centre();
  tapAt(c.x, c.y);
}

bool FamilyTest::flag(const std::string& name) const { return Data::flag(name); }

std::optional<Value> FamilyTest::stored(const std::string& key) {
  return stores_->open("escape" + std::to_string(kLevel))->get(key);
}

int FamilyTest::presses() const {
  int n = 0;
  for (const AudioCall& c : audio_.calls()) {
    if (c.op == AudioCall::Op::Play && c.name == "but2") ++n;
  }
  return n;
}

}  // namespace keyhole::familytest

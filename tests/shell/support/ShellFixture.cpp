/*
 * Builds a complete shell run on temporary folders, drives it by frames and play-script lines, and
 * takes it down again. start() creates the services so that each exists before the ones that point
 * to it, publishes them through a RuntimeScope, and then loads the scene and runs its first frame;
 * stop() removes the shell before the services. The folders, the recorded sound and the collected
 * log belong to the test object, so they carry over when a test calls start() again. Helpers that
 * look into the shell or move time need a start() before them, while level files can be put in
 * place earlier.
 */
#include "ShellFixture.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "platform/host/NameResolver.h"
#include "platform/host/PlayRunner.h"
#include "platform/timeline/SymbolLibrary.h"
#include "shell/ShellClips.h"

namespace keyhole::shelltest {

namespace {

std::filesystem::path makeTemp(const char* what) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string("keyhole-shell-") + what + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  return pattern;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Prefers the local copy and otherwise names the remote one: level 10 is looked for as
// test-levels/level10.khl, then taken from test-remote.
std::filesystem::path builtLevel(int level) {
  const std::string name = "level" + std::to_string(level) + ".khl";
  std::filesystem::path local = std::filesystem::path(KEYHOLE_BINARY_DIR) / "test-levels" / name;
  if (std::filesystem::exists(local)) return local;
  return std::filesystem::path(KEYHOLE_BINARY_DIR) / "test-remote" / name;
}

// Binary mode and stream-buffer iterators keep every byte as it is, whitespace included. A file
// that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ShellTest::ShellTest() {
  dataDir_ = makeTemp("data");
  levelDir_ = makeTemp("levels");
  // The sink captures this, so it must be taken out before log_ is destroyed.
  log::setSink([this](const std::string&, const std::string& line) { log_.push_back(line); });
}

ShellTest::~ShellTest() {
  // Stopping comes first: it flushes the stores into dataDir_, which is removed below, and the
  // sink still collects what is logged meanwhile.
  stop();
  log::setSink({});
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  std::filesystem::remove_all(levelDir_, ec);
}

// Works before the first start() and when called twice, since resetting an empty pointer does
// nothing; start() and the destructor rely on that.
void ShellTest::stop() {
  // The shell (and a hosted level) goes while every service is still there.
  if (stage_) stage_->removeAllChildren();
  main_.reset();
  // The loop's advert poll keeps a raw pointer to this service, so no frame may run between here
  // and the loop's own reset.
  ads_.reset();
  if (stores_) stores_->flushDirty();
  loop_.reset();
  stage_.reset();
  hooks_.reset();
  // The remaining order follows raw pointers and references: the loader's beforeClose uses the
  // stores, the reachability probe uses the fetcher, and the fetcher's clock and the tweens use
  // the scheduler. Each user goes before what it uses.
  packages_.reset();
  lifecycle_.reset();
  reachability_.reset();
  fetch_.reset();
  scope_.reset();
  stores_.reset();
  tweens_.reset();
  scheduler_.reset();
  settings_.reset();
}

void ShellTest::start(ShellOptions options) {
  stop();
  Settings base = Settings::load(std::string(KEYHOLE_SOURCE_DIR) + "/assets/settings.json");
  settings_ = std::make_unique<Settings>(base.with("levelFolder", levelDir_.string())
                                             .with("remoteBaseLocation", options.remoteBase)
                                             .with("packageSizeCap", options.sizeCap));
  // Applied last, so a test's own setting also wins over the three set above.
  for (const auto& [key, value] : options.settings) *settings_ = settings_->with(key, value);
  scheduler_ = std::make_unique<Scheduler>(24);
  tweens_ = std::make_unique<Tweens>(*scheduler_);
  stores_ = std::make_unique<StoreRegistry>(dataDir_);
  // Stored and flushed before the shell exists, so it meets these values as if an earlier run had
  // left them.
  for (auto& [key, value] : options.park) stores_->open("park")->set(key, value);
  stores_->flushDirty();
  fetch_ = std::make_unique<HttpFetch>();
  {
    Scheduler* clock = scheduler_.get();
    fetch_->setClock([clock] { return clock->now(); });  // as the app does: stalls in virtual time
  }
  reachability_ = std::make_unique<Reachability>(*fetch_, "http://127.0.0.1:9/");
  lifecycle_ = std::make_unique<Lifecycle>();
  PackageLoaderOptions loaderOptions;
  loaderOptions.maxBytes = static_cast<std::size_t>(options.sizeCap);
  StoreRegistry* stores = stores_.get();
  loaderOptions.beforeClose = [stores] { stores->flushDirty(); };
  packages_ = std::make_unique<PackageLoader>(options.digests, loaderOptions);
  hooks_ = std::make_unique<PlayHooks>();
  stage_ = std::make_unique<Stage>();
  FrameServices frame{stage_.get(),     scheduler_.get(), tweens_.get(),      stores_.get(),
                      lifecycle_.get(), fetch_.get(),     reachability_.get()};
  loop_ = std::make_unique<FrameLoop>(frame);
  // Without advert options ads_ stays null after stop(), no poll is added, and the Runtime below
  // carries a null ads pointer.
  if (options.ads) {
    Scheduler* clock = scheduler_.get();
    // Advert delays are measured on the scheduler's clock, so a 3000 ms answer arrives through
    // wait(3100) without real waiting.
    ads_ = std::make_unique<AdService>(*options.ads, [clock] { return clock->now(); });
    AdService* ads = ads_.get();
    loop_->addPoll("advert poll", [ads] { ads->poll(); });
  }
  Lifecycle* life = lifecycle_.get();
  // The listener is set before the first poll, so a change found by that poll reaches the
  // lifecycle.
  reachability_->setOnChange([life] { life->networkChanged(); });
  reachability_->setForced(true);
  reachability_->poll();

  Runtime r;
  r.stage = stage_.get();
  r.scheduler = scheduler_.get();
  r.tweens = tweens_.get();
  r.stores = stores_.get();
  r.audio = &audio_;
  r.links = &links_;
  r.fetch = fetch_.get();
  r.reachability = reachability_.get();
  r.settings = settings_.get();
  r.lifecycle = lifecycle_.get();
  r.packages = packages_.get();
  r.playHooks = hooks_.get();
  r.ads = ads_.get();
  // In place before the scene is created, and dropped in stop() after the shell has gone.
  scope_ = std::make_unique<RuntimeScope>(r);

  const std::string scenePath = std::string(KEYHOLE_SOURCE_DIR) + "/assets/shell.json";
  ClassRegistry classes;
  // The classes must be registered before the load; the root has to come out as a Main, or the
  // cast below gives null and the start fails.
  shell::addShellClasses(classes);
  std::string sceneText = readText(scenePath);
  // The scene is parsed and written out again only for a test that edits it; otherwise the shipped
  // text is loaded unchanged.
  if (options.editScene) {
    nlohmann::json scene = nlohmann::json::parse(sceneText);
    options.editScene(scene);
    sceneText = scene.dump();
  }
  auto library = SymbolLibrary::load(sceneText, scenePath, classes);
  main_ = std::dynamic_pointer_cast<Main>(library->createRoot());
  ASSERT_TRUE(main_);
  main_->setName("shell");
  // The day, the start level and the play hooks are all set before enterFirstFrame(), so the first
  // frame already finds them.
  if (options.today) main_->today = *options.today;
  stage_->addChild(main_);
  main_->configureStart(options.startLevel);
  main_->registerPlayHooks();
  main_->enterFirstFrame();
}

DisplayObject* ShellTest::at(const std::string& path) const { return main_->findPath(path); }

Clip* ShellTest::clipAt(const std::string& path) const {
  DisplayObject* o = at(path);
  return o ? o->asClip() : nullptr;
}

bool ShellTest::shown(const std::string& path) const { return NameResolver::shown(at(path)); }

// A missing object and one that is not a text field both give a marker such as "<no text
// totalcoins>", so a failed comparison names the path.
std::string ShellTest::text(const std::string& path) const {
  auto* t = dynamic_cast<TextField*>(at(path));
  return t ? t->text : "<no text " + path + ">";
}

void ShellTest::play(const std::string& lines) {
  PlayContext c;
  c.loop = loop_.get();
  c.stage = stage_.get();
  c.stores = stores_.get();
  c.reachability = reachability_.get();
  c.hooks = hooks_.get();
  PlayRunner runner(c);
  auto outcome = runner.runText(lines, "test.play");
  // ASSERT leaves this helper alone; the calling test is marked as failed but goes on with its
  // next line.
  ASSERT_TRUE(outcome.ok) << outcome.message;
}

// Checks before each tick and once more after the last, so a condition met by the final tick still
// counts. The default 2000 ticks with 2 ms waits bound the waiting to about 4 seconds.
bool ShellTest::tickUntil(const std::function<bool()>& done, int maxTicks) {
  for (int i = 0; i < maxTicks; ++i) {
    if (done()) return true;
    fetch_->waitForActivity(std::chrono::milliseconds(2));
    tick();
  }
  return done();
}

void ShellTest::toMap() {
  wait(4500);
  play("tap continue_btn\ntap shell.langpanel.nexttxt\nframes 1\n");
  ASSERT_EQ(main_->currentLabel(), "levelpage1");
}

void ShellTest::hostLevel(int level) {
  play("tap S" + std::to_string(level) + "\n");
  ASSERT_EQ(main_->currentLabel(), "game");
  // The label turns to "game" at the tap, while the package may still be loading, so attachment is
  // awaited separately.
  ASSERT_TRUE(tickUntil([this] { return main_->levelHost().attached(); })) << "level " << level << " never attached";
}

// Replaces any earlier file for that level. levelDir_ exists from the constructor on, so this may
// be called before start().
void ShellTest::putLevel(int level, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(levelDir_ / ("level" + std::to_string(level) + ".khl"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ShellTest::putBuiltLevel(int level) { putLevel(level, readFile(builtLevel(level))); }

// Asks the run's own registry, not the file on disk, so it needs a started run.
Value ShellTest::stored(const std::string& store, const std::string& key) {
  auto v = stores_->open(store)->get(key);
  return v ? *v : Value();
}

const AudioCall& ShellTest::lastMusicCall() const {
  // Static, so the reference returned after the failure below stays valid.
  static const AudioCall none{};
  for (auto it = audio_.calls().rbegin(); it != audio_.calls().rend(); ++it) {
    if (it->op == AudioCall::Op::PlayMusic) return *it;
  }
  ADD_FAILURE() << "the music was never started";
  return none;
}

int ShellTest::logCount(const std::string& text) const {
  int n = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one. Lines from earlier runs
  // in the same test count too.
  for (const auto& l : log_) n += l.find(text) != std::string::npos;
  return n;
}

}  // namespace keyhole::shelltest

// Owned listeners and listeners changed during a dispatch, on every listener list of the display
// tree: one table of cases, run on each list.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "platform/display/Stage.h"

namespace keyhole {
namespace {

using test::World;

// `btn` covers x and y from 10 to 60, so a tap at (20, 20) lands on it. `owner` spans x from 110
// to 160, clear of that point, so a case can take it off the tree without changing what the tap
// hits.
const char* kScene = R"({
  "symbols": {
    "Root": { "placements": [
      { "name": "btn", "symbol": "Box", "x": 10, "y": 10 },
      { "name": "owner", "symbol": "Box", "x": 110, "y": 10 }
    ] },
    "Box": { "look": { "w": 50, "h": 50, "fill": "#808080" } }
  },
  "root": "Root"
})";

using Fn = std::function<void()>;

// One listener list: how a case adds, removes, looks up and fires a listener there.
struct Channel {
  const char* name;
  std::function<void(World&, const std::string& key, Fn fn, ListenerOwner owner)> add;
  std::function<void(World&, const std::string& key)> remove;
  std::function<bool(World&, const std::string& key)> has;  // empty: the list has no look-up
  std::function<void(World&)> fire;
};

// The first two rows fire with the same tap and differ in where the listener sits: on `btn`
// itself, or on the stage, which the click reaches by bubbling. A new listener list needs just one
// more row here to go through every case.
const Channel kChannels[] = {
    {"ClickOnTheTarget",
     [](World& w, const std::string& key, Fn fn, ListenerOwner owner) {
       // The wrapper drops the event argument, so one plain `Fn` fits lists whose callbacks have
       // different signatures.
       w.object("btn").addListener(
           PointerKind::Click, key, [fn](PointerEvent&) { fn(); }, std::move(owner));
     },
     [](World& w, const std::string& key) { w.object("btn").removeListener(PointerKind::Click, key); },
     [](World& w, const std::string& key) { return w.object("btn").hasListener(PointerKind::Click, key); },
     [](World& w) { w.tap(20, 20); }},
    {"ClickBubbledToTheStage",
     [](World& w, const std::string& key, Fn fn, ListenerOwner owner) {
       w.stage.addListener(
           PointerKind::Click, key, [fn](PointerEvent&) { fn(); }, std::move(owner));
     },
     [](World& w, const std::string& key) { w.stage.removeListener(PointerKind::Click, key); },
     [](World& w, const std::string& key) { return w.stage.hasListener(PointerKind::Click, key); },
     [](World& w) { w.tap(20, 20); }},
    {"Leave",
     [](World& w, const std::string& key, Fn fn, ListenerOwner owner) {
       w.stage.addLeaveListener(key, std::move(fn), std::move(owner));
     },
     [](World& w, const std::string& key) { w.stage.removeLeaveListener(key); }, nullptr,
     [](World& w) { w.stage.pointerLeave(); }},
    {"Key",
     [](World& w, const std::string& key, Fn fn, ListenerOwner owner) {
       w.stage.addKeyListener(
           key, [fn](KeyEvent&) { fn(); }, std::move(owner));
     },
     [](World& w, const std::string& key) { w.stage.removeKeyListener(key); }, nullptr,
     [](World& w) { w.stage.keyDown(Key::Back); }},
    {"EnterFrame",
     [](World& w, const std::string& key, Fn fn, ListenerOwner owner) {
       w.stage.addEnterFrame(key, std::move(fn), std::move(owner));
     },
     [](World& w, const std::string& key) { w.stage.removeEnterFrame(key); },
     [](World& w, const std::string& key) { return w.stage.hasEnterFrame(key); },
     [](World& w) { w.stage.runEnterFrame(); }},
};

// The owner used by the cases: "owner" of the scene, taken off the tree and destroyed by `gone`.
void destroyOwner(World& w) {
  DisplayObject& owner = w.object("owner");
  // `held` takes over the pointer that `removeChild` hands back, which keeps the object there for
  // `markDestroyed`. This reference ends with the function.
  DisplayPtr held = w.root->removeChild(&owner);
  held->markDestroyed();
}

struct Case {
  const char* name;
  // Runs the case on `ch`; returns the trace it expects.
  std::function<void(World&, const Channel&)> run;
  // Entries are joined with a space in the order they were noted: two runs of "a" read "a a", and
  // an empty string means nothing ran.
  const char* trace;
  // Null skips the look-up check. The trace is then the whole test.
  const char* gone = nullptr;  // a key that must no longer be listed afterwards
};

void note(World& w, const std::string& line) { w.trace.lines.push_back(line); }

const Case kCases[] = {
    {"OwnedListenerRunsWhileItsOwnerLives",
     [](World& w, const Channel& ch) {
       ch.add(
           w, "a", [&w] { note(w, "a"); }, w.object("owner"));
       ch.fire(w);
       ch.fire(w);
     },
     "a a"},
    {"DestroyedOwnerTakesItsListener",
     [](World& w, const Channel& ch) {
       ch.add(
           w, "a", [&w] { note(w, "a"); }, w.object("owner"));
       ch.fire(w);
       // The owner goes between the two fires, so just the first one may leave an "a".
       destroyOwner(w);
       ch.fire(w);
     },
     "a", "a"},
    {"FreedOwnerTakesItsListener",
     [](World& w, const Channel& ch) {
       // This owner is never in the tree and never marked destroyed; it simply loses its last
       // reference. If the list kept it alive, "a" would still run and the empty trace would not
       // match.
       auto owner = std::make_shared<DisplayObject>();
       ch.add(
           w, "a", [&w] { note(w, "a"); }, owner);
       owner.reset();
       ch.fire(w);
     },
     "", "a"},
    {"OwnerDestroyedInsideItsOwnCallbackIsHeldUntilItReturns",
     [](World& w, const Channel& ch) {
       // The only reference is the case's; the callback drops it and goes on using the owner.
       auto owner = std::make_shared<Clip>();
       owner->setName("mine");
       // A pointer to the local `owner`, not a copy of it: a captured copy would be one more
       // reference, and the reset in the callback would no longer drop the last one.
       std::shared_ptr<Clip>* ref = &owner;
       DisplayObject* raw = owner.get();
       ch.add(
           w, "a",
           [&w, ref, raw] {
             (*ref)->markDestroyed();
             // From here the case holds no reference, so `raw` on the next line is valid only
             // because the dispatch holds the owner until the callback returns.
             ref->reset();
             note(w, "a:" + raw->name());
           },
           owner);
       // Bound to the same owner and next in line, so it must be skipped in the very dispatch that
       // destroys the owner, and stay gone in the second.
       ch.add(
           w, "b", [&w] { note(w, "b"); }, owner);
       ch.fire(w);
       ch.fire(w);
     },
     "a:mine", "b"},
    {"OwnerDestroyedByAnEarlierListenerStopsItsListener",
     [](World& w, const Channel& ch) {
       ch.add(w, "a",
              [&w] {
                note(w, "a");
                // "a" has no owner and runs on both fires. The second time `owner` is already off
                // the tree, so the look-up keeps `destroyOwner` from running twice.
                if (w.root->find("owner")) destroyOwner(w);
              },
              {});
       ch.add(
           w, "b", [&w] { note(w, "b"); }, w.object("owner"));
       ch.fire(w);
       ch.fire(w);
     },
     "a a", "b"},
    {"AddedDuringADispatchWaitsForTheNextEvent",
     [](World& w, const Channel& ch) {
       ch.add(w, "a",
              [&w, &ch] {
                note(w, "a");
                // Runs on each fire with the same key. The first fire gives "a"; the second gives
                // "a" and then "b", so adding "b" again while it is listed must neither silence it
                // nor run it twice.
                ch.add(
                    w, "b", [&w] { note(w, "b"); }, w.object("owner"));
              },
              {});
       ch.fire(w);
       ch.fire(w);
     },
     "a a b"},
    {"RemovedDuringADispatchDoesNotRunAfterwards",
     [](World& w, const Channel& ch) {
       ch.add(w, "a",
              [&w, &ch] {
                note(w, "a");
                // The owner of "b" stays alive throughout, so the removal alone has to stop it. On
                // the second fire the key is already gone and removing it must do no harm.
                ch.remove(w, "b");
              },
              {});
       ch.add(
           w, "b", [&w] { note(w, "b"); }, w.object("owner"));
       ch.fire(w);
       ch.fire(w);
     },
     "a a", "b"},
    {"AGoneOwnerTakesNoListenerAndFreesItsKey",
     [](World& w, const Channel& ch) {
       auto first = std::make_shared<DisplayObject>();
       ch.add(
           w, "a", [&w] { note(w, "first"); }, first);
       // `first` is marked but still referenced here, so being destroyed counts as gone even
       // before the memory is freed.
       first->markDestroyed();
       // Reuses key "a" while its old entry belongs to a destroyed owner: the new listener must
       // take the key and be the one that runs.
       ch.add(
           w, "a", [&w] { note(w, "second"); }, w.object("owner"));
       // Adding for an owner that is already destroyed must leave nothing in the list, which the
       // check on "b" confirms.
       ch.add(
           w, "b", [&w] { note(w, "never"); }, first);
       ch.fire(w);
     },
     "second", "b"},
};

// Points into the two constant tables, which last for the whole run, so parameters can be copied
// freely.
struct Param {
  const Case* c;
  const Channel* ch;
};

class OwnedListeners : public ::testing::TestWithParam<Param> {};

TEST_P(OwnedListeners, Case) {
  const Param& p = GetParam();
  World w(kScene);
  p.c->run(w, *p.ch);
  EXPECT_EQ(w.trace.joined(), p.c->trace);
  // Leave and Key have no look-up, and calling an empty `std::function` would throw. On those
  // lists a listener left behind shows only if it runs.
  if (p.c->gone && p.ch->has) {
    EXPECT_FALSE(p.ch->has(w, p.c->gone));
  }
}

// Pairs each case with each list: 8 cases on 5 lists give 40 tests.
std::vector<Param> allParams() {
  std::vector<Param> out;
  for (const Case& c : kCases)
    for (const Channel& ch : kChannels) out.push_back({&c, &ch});
  return out;
}

// Builds names such as "DestroyedOwnerTakesItsListener_Leave". gtest needs them unique and made of
// letters, digits and underscores, so keep to that in both tables.
INSTANTIATE_TEST_SUITE_P(Lists, OwnedListeners, ::testing::ValuesIn(allParams()),
                         [](const auto& info) { return std::string(info.param.c->name) + "_" + info.param.ch->name; });

// Cancelling a package drops the listeners bound to its objects, whoever registered them (their
// owners are the package's, and go with it).
TEST(OwnedListeners, CancellingTheOwnersDomainDropsTheirListeners) {
  World w(kScene);
  DomainId package = domain::create("package");
  std::shared_ptr<DisplayObject> owner;
  {
    // Only the object is made inside the scope. The listeners are added after it closes, so what
    // ties them to the package is their owner, not the domain current at registration.
    DomainScope scope(package);
    owner = std::make_shared<DisplayObject>();
  }
  int runs = 0;
  // Registered by the app, bound to the package's object.
  w.stage.addListener(
      PointerKind::Click, "app", [&runs](PointerEvent&) { ++runs; }, owner);
  w.stage.addLeaveListener(
      "app", [&runs] { ++runs; }, owner);
  // `owner` is still referenced here, so the listeners have to go because the domain was
  // cancelled, not because the object was freed.
  domain::cancel(package);
  EXPECT_FALSE(w.stage.hasListener(PointerKind::Click, "app"));
  w.tap(20, 20);
  // The leave list cannot be queried, so the shared counter is what shows that its listener is
  // gone.
  w.stage.pointerLeave();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace keyhole

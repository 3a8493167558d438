#pragma once
// The process's services, reached by code that has no other way to them (clips, level packages).
// The front end (window, headless runner or a test fixture) creates the services, fills one Runtime
// and installs it; it owns them and outlives everything that uses them.

namespace keyhole {

class Stage;
class Scheduler;
class Tweens;
class StoreRegistry;
class Audio;
class LinkOpener;
class AdService;
class HttpFetch;
class Reachability;
class Settings;
class Lifecycle;
class PackageLoader;
class PlayHooks;

struct Runtime {
  Stage* stage = nullptr;
  Scheduler* scheduler = nullptr;
  Tweens* tweens = nullptr;
  StoreRegistry* stores = nullptr;
  Audio* audio = nullptr;
  LinkOpener* links = nullptr;
  AdService* ads = nullptr;
  HttpFetch* fetch = nullptr;
  Reachability* reachability = nullptr;
  const Settings* settings = nullptr;
  Lifecycle* lifecycle = nullptr;
  PackageLoader* packages = nullptr;
  PlayHooks* playHooks = nullptr;  // what play scripts ask of the shell and the hosted level
};

// The installed runtime. Every pointer may be null where a front end has no such service (a unit
// test that needs no sound, say); callers of optional services check.
Runtime& runtime();

// Installs a runtime for the current scope and puts the previous one back at its end (tests nest).
class RuntimeScope {
 public:
  explicit RuntimeScope(const Runtime& r);
  ~RuntimeScope();
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;

 private:
  Runtime previous_;
};

}  // namespace keyhole

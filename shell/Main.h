#pragma once
// The app shell: the root clip of the shell's scene, whose frames are the app's screens (splash,
// main pages, level map, host screen, retry frame), and the level contract a hosted level uses.
// Built once at launch by the scene loader and owned by the stage for the whole run.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Events.h"
#include "platform/package/ShellServices.h"
#include "shell/ParkStore.h"
#include "shell/Today.h"

namespace keyhole {

class Store;
class TextField;

namespace shell {

class LevelMap;
class LevelHost;
class Adverts;

class Main : public Clip, public ShellServices {
 public:
  static constexpr int kLastLevel = 82;     // the map's playable slots
  static constexpr double kIdleMs = 40000;  // idle after this long without input

  Main();
  ~Main() override;

  // Construction proper: frame scripts, back key, the player's store, input mode, native services
  // and adverts (the scene loader calls this once the frame-1 children exist).
  void onCreated() override;

  // --- start options and the play runner (called by the app before frame 1 runs) ---
  // Start straight on level N's host screen (1..82); other values start normally.
  void configureStart(int level);
  void registerPlayHooks();

  // --- the level contract ---
  int coinPoint() const override { return park.coinPoint; }
  // Coins never go below zero, whatever a level asks. A level's change (a spend) reaches "park" at
  // once, in the same turn as what it bought, so a kill after a purchase keeps the new balance.
  void setCoinPoint(int coins) override;
  int hintPoint() const override { return park.hintPoint; }
  void setHintPoint(int points) override;
  int langvar() const override { return park.langvar; }
  bool soundfx() const override { return soundfxOff; }
  DisplayObject* LoaderAnim() override;
  void Updatefun() override;
  void storeobject1() override;
  void mutefun2() override;
  void purchaseEarn() override;

  // --- the player's store "park" ---
  ParkFields park;
  void storeobject();

  // --- fields of the screens ---
  int currentpageno = 7;                   // the frame the retry frame returns to
  bool muteVar = false;                    // music switched off; never stored
  bool soundfxOff = false;                 // `soundfx`: sound effects switched off; never stored
  int lev = 1;                             // the level chosen on the map
  std::string alertmsg;                    // debug log of advert notices and coin refreshes
  CalendarDay today = CalendarDay::now();  // the day the shell was built; kept for the run
  // The advertising service set-up, its rewarded video and consent flow; null before initAds.
  Adverts* adverts() const { return adverts_.get(); }

  // --- screens and roads ---
  void continue_btnfun();
  void nexttxtfunm();  // the language panel's next and close
  void earn_btfun();
  void closeEarnPanel();
  void Menu_btfun();
  void handleKeys(KeyEvent& event);

  // --- network monitor ---
  void init1();
  void netConnection();
  void monitorConnection();
  void onNetworkChange();
  // One report of the probe of `generation`; reports of an older probe than the newest are ignored.
  void announceStatus(int generation, bool available);
  int probeGeneration() const { return probeGeneration_; }

  // --- idle and background ---
  void userIdele();
  void deActivate();
  void userActive();
  void activate();

  // --- sound ---
  void startMusic();  // bgSound from its beginning on the one music channel, looped
  void stopMusic();
  void stopAll();

  // --- parts ---
  LevelMap& levelMap() { return *map_; }
  LevelHost& levelHost() { return *host_; }
  // The hosted level's game clip, or null when none is attached.
  Clip* hostedGameClip() const;

  // A named child of the main timeline (throws MissingChild), and the same as a clip or text.
  DisplayObject& part(const std::string& name) const { return child(name); }
  Clip& clipPart(const std::string& name) const;
  TextField& textPart(const std::string& name) const;
  void setText(const std::string& name, int value) const;

  // A pointer handler that runs `fn` only while this shell is alive (handlers may outlive a screen).
  std::function<void(PointerEvent&)> handler(std::function<void(Main&)> fn);
  // The same for callbacks without an event.
  std::function<void()> later(std::function<void(Main&)> fn);

 private:
  void startUp();                 // frame 1
  void mainPage(bool stopSound);  // frames 2, 3 and 5
  void initAds();
  void requestTrackingAndConsent();

  Store* park_ = nullptr;
  std::unique_ptr<LevelMap> map_;
  std::unique_ptr<LevelHost> host_;
  int probeGeneration_ = 0;
  int startLevel_ = 0;
  std::shared_ptr<Adverts> adverts_;  // made by initAds
};

// The shell that hosts `from` as a Main, or null.
Main* findMain(const DisplayObject* from);

}  // namespace shell
}  // namespace keyhole

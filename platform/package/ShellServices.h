#pragma once
// The level contract: the shell's members a level package may use. The shell's Main derives from
// Container and from this; a level reaches it with findShell from an object on the display tree.
// The shell owns the object; a level only borrows it while it is hosted.

namespace keyhole {

class DisplayObject;

class ShellServices {
 public:
  virtual ~ShellServices();

  // Coins; a level shows them and spends them on hints (15) and puzzle skips (25). A change made
  // here is saved to the player's store at once, with the purchase the level stores beside it.
  virtual int coinPoint() const = 0;
  virtual void setCoinPoint(int coins) = 0;

  // Free hint points; a level spends one on a hint while any are left.
  virtual int hintPoint() const = 0;
  virtual void setHintPoint(int points) = 0;

  // The language, 1 to 20: captions and skip buttons show the frame of that number.
  virtual int langvar() const = 0;

  // True means sound effects are off: the level plays none.
  virtual bool soundfx() const = 0;

  // The shell's loading animation; the level root hides it once it is added to the stage.
  virtual DisplayObject* LoaderAnim() = 0;

  // Refreshes the shell's coin and hint counters after a level changed them.
  virtual void Updatefun() = 0;

  // Saves the per-level marks of the player's store (the coin and hint balances that a level sets
  // are saved when set).
  virtual void storeobject1() = 0;

  // Stops or restarts the music by the hosted game clip's pause layer `pauseBg`.
  virtual void mutefun2() = 0;

  // Opens the shell's earn panel over the level.
  virtual void purchaseEarn() = 0;
};

// The shell that hosts `from`: `from` itself or its nearest ancestor that is a ShellServices.
// Null when `from` is null or not on a tree under a shell (a package running by itself).
ShellServices* findShell(const DisplayObject* from);

}  // namespace keyhole

#pragma once
// Opens a link in the user's browser. Only http and https links without control characters or
// spaces are opened; anything else is refused with a warning. The front end owns the opener
// (the system one in the app, the recording one in tests) and installs it in the Runtime.

#include <string>
#include <sys/types.h>
#include <vector>

namespace keyhole {

// True for an http(s) link with a host that is safe to hand to the browser launcher.
bool isOpenableLink(const std::string& url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // Opens the link without waiting for the browser; false when the link was refused or could not
  // be handed on.
  bool open(const std::string& url);
  // Called every frame: reports launchers that have finished and failed.
  virtual void poll() {}

 protected:
  virtual bool launch(const std::string& url) = 0;
};

// Hands links to `xdg-open`, spawned with an argument vector (no shell involved). Its own output
// is dropped; a launcher that cannot open the link is reported in one line when polled.
class SystemLinkOpener : public LinkOpener {
 public:
  ~SystemLinkOpener() override;
  void poll() override { reap(); }

  // Blocks until every launcher started so far has exited, reporting those that failed (tests).
  void waitForChildren();

 protected:
  bool launch(const std::string& url) override;

 private:
  struct Launch {
    pid_t pid;
    std::string url;
  };
  void reap();
  std::vector<Launch> children_;
};

// Records the links instead of opening them.
class RecordingLinkOpener : public LinkOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }
  void clear() { opened_.clear(); }

 protected:
  bool launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace keyhole

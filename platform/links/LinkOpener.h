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

 protected:
  virtual bool launch(const std::string& url) = 0;
};

// Hands links to `xdg-open`, spawned with an argument vector (no shell involved).
class SystemLinkOpener : public LinkOpener {
 public:
  ~SystemLinkOpener() override;

  // Blocks until every launcher started so far has exited (tests, and app exit if wanted).
  void waitForChildren();

 protected:
  bool launch(const std::string& url) override;

 private:
  void reap();
  std::vector<pid_t> children_;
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

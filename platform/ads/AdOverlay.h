#pragma once
// The advert service's own panel over the stage while a video plays or the consent form shows.
// The host implements it with a display object on top of the stage; the service calls it and does
// not own it. The default shows nothing.

#include <string>

namespace keyhole {

class AdOverlay {
 public:
  virtual ~AdOverlay() = default;
  // Shows the panel with `text`, or changes its text when already shown.
  virtual void show(const std::string& text) = 0;
  virtual void hide() = 0;
};

class NoAdOverlay : public AdOverlay {
 public:
  void show(const std::string&) override {}
  void hide() override {}
};

}  // namespace keyhole

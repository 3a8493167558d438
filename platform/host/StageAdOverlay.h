#pragma once
// The advert service's panel as a display object on top of the stage: a full-stage box with the
// text, which also swallows every press while it shows. Owned by the app's services; borrows the
// stage.

#include <memory>
#include <string>

#include "platform/ads/AdOverlay.h"

namespace keyhole {

class Stage;
class DisplayObject;

class StageAdOverlay : public AdOverlay {
 public:
  static constexpr const char* kName = "adOverlay";

  explicit StageAdOverlay(Stage& stage);
  ~StageAdOverlay() override;

  void show(const std::string& text) override;
  void hide() override;
  bool showing() const;

 private:
  Stage& stage_;
  std::shared_ptr<DisplayObject> panel_;
};

}  // namespace keyhole

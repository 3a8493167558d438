/*
 * Covers the stage with a dark captioned box: show() makes the panel once, gives it a fresh look
 * and puts it on top, and hide() takes it off but keeps it for the next show().
 */
#include "platform/host/StageAdOverlay.h"

#include "platform/display/Stage.h"

namespace keyhole {

StageAdOverlay::StageAdOverlay(Stage& stage) : stage_(stage) {}

StageAdOverlay::~StageAdOverlay() { hide(); }

void StageAdOverlay::show(const std::string& text) {
  if (!panel_) {
    panel_ = std::make_shared<Container>();
    panel_->setName(kName);
  }
  auto look = std::make_shared<Look>();
  look->kind = Look::Kind::Box;
  look->w = Stage::kWidth;
  look->h = Stage::kHeight;
  look->fill = 0x000000;
  look->fillAlpha = 0.85;
  look->caption = text;
  look->fontSize = 24;
  look->textColor = 0xFFFFFF;
  panel_->setLook(std::move(look));
  // While the panel is already up, only its look and its place in the stacking change.
  if (panel_->parent() != &stage_) stage_.addChild(panel_);
  stage_.raiseToTop(panel_.get());
}

void StageAdOverlay::hide() {
  if (panel_ && panel_->parent()) panel_->parent()->removeChild(panel_.get());
}

bool StageAdOverlay::showing() const { return panel_ && panel_->parent() == &stage_; }

}  // namespace keyhole

#pragma once
// A link button to the maker's web site: the whole clip is the tap part. Default: handler `fun`,
// the home page (setting "siteHomeLink"); params "root" true: handler `homefunc`, the hand cursor
// over the clip, the root page ("siteRootLink"). No state; two taps open two windows. Owned by the
// display tree.

#include "platform/display/Clip.h"

namespace keyhole {

class SiteLinkButton : public Clip {
 public:
  void onCreated() override;
};

}  // namespace keyhole

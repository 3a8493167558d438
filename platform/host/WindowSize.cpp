#include "platform/host/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace keyhole {

WindowSize fittedWindowSize(int usableW, int usableH, int stageW, int stageH) {
  if (usableW <= 0 || usableH <= 0 || stageW <= 0 || stageH <= 0) return {stageW, stageH};
  double fitWhole = std::min(static_cast<double>(usableW) / stageW, static_cast<double>(usableH) / stageH);
  double scale = std::max(1.0, fitWhole * kWindowShareOfDisplay);
  // A display smaller than the stage: the whole usable area, keeping the shape.
  scale = std::min(scale, fitWhole);
  return {static_cast<int>(std::floor(stageW * scale)), static_cast<int>(std::floor(stageH * scale))};
}

}  // namespace keyhole

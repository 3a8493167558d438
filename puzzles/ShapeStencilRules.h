#pragma once
// The rules of a ShapeStencil with no display: the shapes the display `box` asks for, each with
// its lamps, its done mark and the flags it waits for, tested in one fixed order after every lamp
// tap. Pure: the clip feeds it the box frame and which lamps are lit and acts on the outcome.
// Value type, owned by the ShapeStencil clip that read it from its params.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyhole::puzzles {

struct StencilShape {
  int boxFrame = 0;                // the frame of `box` that asks for this shape
  std::vector<int> lamps;          // lamp numbers of the shape
  int mark = 0;                    // the done mark ss<mark>
  std::vector<std::string> needs;  // flags that must all be set for the shape to count
};

class ShapeStencilRules {
 public:
  // The outcome of one tap: the shapes done by it (in the order they were tested), the box frame
  // afterwards, and whether the stencil is now solved.
  struct Outcome {
    std::vector<const StencilShape*> done;
    int boxFrame = 0;
    bool solved = false;
  };

  // Reads params "shapes" (a list in test order of {"box": F, "lamps": [..], "mark": M, "needs":
  // flag or [flags]}), "doneFrame" (the box frame that means all done) and "lamps" (how many lamps
  // the stencil has, default 9). Throws std::invalid_argument naming what is wrong.
  static ShapeStencilRules read(const nlohmann::json& params);

  int lampCount() const { return lamps_; }
  int doneFrame() const { return doneFrame_; }
  const std::vector<StencilShape>& shapes() const { return shapes_; }

  // One tap's checks, in the fixed order: each shape whose box frame is shown at the moment its
  // check runs, whose needs hold and whose lamps are all lit, is done and steps the box one frame
  // on; then a box on the done frame solves the stencil. Lamps outside a shape never matter.
  Outcome check(int boxFrame, const std::function<bool(int lamp)>& lit,
                const std::function<bool(const StencilShape&)>& needsHold) const;

 private:
  std::vector<StencilShape> shapes_;
  int doneFrame_ = 0;
  int lamps_ = 9;
};

}  // namespace keyhole::puzzles

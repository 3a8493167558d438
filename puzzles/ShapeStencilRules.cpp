/*
 * Reads the shape table from the params and decides, for one tap, which shapes are done. read
 * validates everything up front, so check can work without tests of its own. check changes nothing
 * in the rules: it steps a copy of the box frame through the shapes in list order and returns the
 * result for the caller to apply.
 */
#include "puzzles/ShapeStencilRules.h"

#include <algorithm>
#include <stdexcept>

namespace keyhole::puzzles {

namespace {

// Scene files write counts and frames as plain integers.
bool wholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

namespace {

// Goes by the JSON number type, so 3.0 is refused even though its value is whole.
int whole(const nlohmann::json& v, const std::string& what) {
  if (!wholeNumber(v) || v.get<double>() < 1)
    throw std::invalid_argument(what + " must be a whole number from 1, not " + v.dump());
  return static_cast<int>(v.get<double>());
}

}  // namespace

ShapeStencilRules ShapeStencilRules::read(const nlohmann::json& params) {
  ShapeStencilRules r;
  // Read ahead of the shapes, because each shape's lamp numbers are checked against this count, or
  // against the default when the key is absent.
  if (params.contains("lamps")) r.lamps_ = whole(params["lamps"], "lamps");
  if (!params.contains("doneFrame")) throw std::invalid_argument("doneFrame is missing");
  r.doneFrame_ = whole(params["doneFrame"], "doneFrame");
  auto it = params.find("shapes");
  if (it == params.end() || !it->is_array() || it->empty())
    throw std::invalid_argument("shapes must be a list of shapes");
  for (const nlohmann::json& s : *it) {
    if (!s.is_object() || !s.contains("box") || !s.contains("lamps") || !s.contains("mark")) {
      throw std::invalid_argument("shapes: each needs box, lamps and mark: " + s.dump());
    }
    for (const auto& [key, v] : s.items()) {
      // Keys that start with an underscore are let through unread, which leaves room for notes in
      // the scene file; other unknown keys are errors.
      if (key != "box" && key != "lamps" && key != "mark" && key != "needs" && key[0] != '_') {
        throw std::invalid_argument("shapes: " + key + " is not a field of a shape");
      }
    }
    StencilShape shape;
    shape.boxFrame = whole(s["box"], "shapes: box");
    shape.mark = whole(s["mark"], "shapes: mark");
    if (!s["lamps"].is_array() || s["lamps"].empty())
      throw std::invalid_argument("shapes: lamps must be a list: " + s.dump());
    for (const nlohmann::json& l : s["lamps"]) {
      int lamp = whole(l, "shapes: a lamp");
      if (lamp > r.lamps_)
        throw std::invalid_argument("shapes: lamp " + std::to_string(lamp) + " is past the last lamp");
      shape.lamps.push_back(lamp);
    }
    if (s.contains("needs")) {
      const nlohmann::json& n = s["needs"];
      if (n.is_string()) {
        shape.needs.push_back(n.get<std::string>());
      } else if (n.is_array() &&
                 std::all_of(n.begin(), n.end(), [](const nlohmann::json& e) { return e.is_string(); })) {
        for (const nlohmann::json& e : n) shape.needs.push_back(e.get<std::string>());
      } else {
        throw std::invalid_argument("shapes: needs must be a flag name or a list of them: " + n.dump());
      }
    }
    // A done shape steps the box by one, so keeping each shape below doneFrame means that the step
    // can reach doneFrame but not jump over it.
    if (shape.boxFrame >= r.doneFrame_)
      throw std::invalid_argument("shapes: box frame " + std::to_string(shape.boxFrame) + " is not before doneFrame");
    // One box frame asks for one shape, so the frame alone identifies it.
    for (const StencilShape& other : r.shapes_) {
      if (other.boxFrame == shape.boxFrame)
        throw std::invalid_argument("shapes: two shapes on box frame " + std::to_string(shape.boxFrame));
    }
    r.shapes_.push_back(std::move(shape));
  }
  return r;
}

ShapeStencilRules::Outcome ShapeStencilRules::check(int boxFrame, const std::function<bool(int)>& lit,
                                                    const std::function<bool(const StencilShape&)>& needsHold) const {
  Outcome out;
  out.boxFrame = boxFrame;
  // List order matters. With shapes on frames 1 and 2, doneFrame 3 and all their lamps lit, one
  // tap takes the box 1 to 2 to 3 and solves it. Listed as 2 then 1, the first is passed over
  // while the box is on 1, and the tap ends on frame 2 with that shape still to do.
  for (const StencilShape& shape : shapes_) {
    // Each check reads the box as the checks before it left it.
    if (out.boxFrame != shape.boxFrame) continue;
    if (!shape.needs.empty() && !needsHold(shape)) continue;
    if (!std::all_of(shape.lamps.begin(), shape.lamps.end(), lit)) continue;
    // Points into shapes_, so the outcome is valid only while this rules object lives and its list
    // is unchanged.
    out.done.push_back(&shape);
    ++out.boxFrame;
  }
  out.solved = out.boxFrame == doneFrame_;
  return out;
}

}  // namespace keyhole::puzzles

/*
 * Shows how far a socket has been filled, judging by obj_hit flags. On creation it picks one of
 * three forms (a single flag, several slots or two stages) and hangs scripts on its frames; from
 * then on the frames drive it. Frame 1 stops and jumps ahead to whatever the flags already allow,
 * middle frames run the listed actions, and the last frame clears away what the filled socket no
 * longer needs.
 */
#include "puzzles/SocketClip.h"

#include <set>

#include "engine/GameClip.h"
#include "engine/ViewNumber.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

namespace {

// The number is looked up before it is used as an index, so an unknown one simply reads as not
// set.
bool hit(int n) { return Data::obj_hit.has(n) && Data::obj_hit[n]; }

// Keeps the length and order of the list, because firstFrame pairs the first flag with part s1,
// the second with s2 and so on. Dropping an unknown number would shift the later slots onto the
// wrong parts.
std::vector<int> validHits(std::vector<int> numbers, const std::string& who, const char* key) {
  std::vector<int> out;
  for (int n : numbers) {
    if (Data::obj_hit.has(n)) {
      out.push_back(n);
    } else {
      log::warn(who + ": params " + key + " names no obj_hit flag: " + std::to_string(n));
      out.push_back(0);  // never set: the socket stays open rather than filled for free
    }
  }
  return out;
}

}  // namespace

// The last frame is read first, since the checks on the rest frame and the actions compare against
// it. When several forms are given, "slots" wins over "stages", and "stages" over "hit".
void SocketClip::onCreated() {
  const std::string who = puzzles::describe(*this, "SocketClip");
  last_ = puzzles::lastFrameParam(*this);
  if (params().contains("slots")) {
    form_ = Form::Slots;
    flags_ = validHits(paramInts("slots"), who, "slots");
    if (flags_.empty() || flags_.size() > kMaxSlots) {
      log::warn(who + ": params slots must name 1 to 6 slot flags");
      // Surplus flags are cut from the end. An empty list stays empty, and filled() then never
      // reports a full socket.
      if (flags_.size() > kMaxSlots) flags_.resize(kMaxSlots);
    }
  } else if (params().contains("stages")) {
    form_ = Form::Staged;
    flags_ = validHits(paramInts("stages"), who, "stages");
    rest_ = puzzles::positiveParam(*this, "rest");
    // A bad staged setup falls back to a single socket on its first stage; clearing rest_ also
    // keeps the rest frame's script from being added.
    if (flags_.size() != 2 || rest_ <= 1 || rest_ >= last_) {
      log::warn(who + ": a staged socket needs two stages and a rest frame between 1 and the last frame");
      form_ = Form::Single;
      flags_.resize(1);
      rest_ = 0;
    }
  } else {
    int n = puzzles::positiveParam(*this, "hit");
    // With no "hit" param, the flag number comes from the clip's own name, after "zm".
    if (n == 0) n = numberAfter(name(), "zm");
    flags_ = validHits({n}, who, "hit");
  }
  hotspot_ = paramString("hotspot");
  hotspotSpentBy_ = puzzles::FlagCondition::read(params(), "hotspotSpentBy", who);
  fullNeeds_ = puzzles::FlagCondition::read(params(), "fullNeeds", who);
  readActions(who);

  addFrameScript(1, [this] { firstFrame(); });
  if (rest_ != 0) addFrameScript(rest_, [this] { restFrame(); });
  // Several actions may share a frame. The set gives that frame one script, and runActions then
  // goes through all of its actions.
  std::set<int> actionFrames;
  for (const Action& a : actions_) actionFrames.insert(a.frame);
  for (int f : actionFrames) {
    // Frame 1, the rest frame and the last frame have scripts of their own; restFrame runs the
    // rest frame's actions itself.
    if (f > 1 && f < last_ && f != rest_) addFrameScript(f, [this, f] { runActions(f); });
  }
  if (last_ > 1) addFrameScript(last_, [this] { lastFrameScript(); });
}

void SocketClip::readActions(const std::string& who) {
  auto it = params().find("actions");
  if (it == params().end()) return;
  if (!it->is_array()) {
    log::warn(who + ": params actions must be a list");
    return;
  }
  for (const auto& entry : *it) {
    Action a;
    if (entry.is_object()) {
      if (auto f = entry.find("frame"); f != entry.end() && f->is_number_integer()) a.frame = f->get<int>();
      if (auto s = entry.find("start"); s != entry.end() && s->is_string()) a.start = s->get<std::string>();
      if (auto v = entry.find("view"); v != entry.end() && v->is_string()) a.view = v->get<std::string>();
    }
    // Equal emptiness means both names or neither, and either case is refused. With a last frame
    // of 20 an action may sit on frames 2 to 19. A bad entry is dropped and the others are kept.
    if (a.frame <= 1 || a.frame >= last_ || (a.start.empty() == a.view.empty())) {
      log::warn(who + ": an action needs a middle frame and one of start or view: " + entry.dump());
      continue;
    }
    actions_.push_back(std::move(a));
  }
}

bool SocketClip::filled() const {
  // The loop below would pass an empty list, so a socket without flags is ruled out first.
  if (flags_.empty()) return false;
  for (int n : flags_) {
    if (!hit(n)) return false;
  }
  return fullNeeds_.allSet();
}

void SocketClip::firstFrame() {
  stop();
  switch (form_) {
    case Form::Single:
      if (filled()) gotoAndStop(last_);
      break;
    case Form::Slots: {
      for (std::size_t i = 0; i < flags_.size(); ++i) {
        if (hit(flags_[i])) puzzles::showLastFrame(*this, "s" + std::to_string(i + 1));
      }
      if (filled()) gotoAndStop(last_);
      break;
    }
    case Form::Staged:
      // The full test comes second and so has the final say when both stages are set. With only
      // the second flag set, the clip waits on frame 1.
      if (hit(flags_[0])) gotoAndStop(rest_);
      if (filled()) gotoAndStop(last_);
      break;
  }
}

void SocketClip::restFrame() {
  stop();
  Data::enabletrue();
  runActions(rest_);
}

// Runs the frame's actions in list order. A view change ends the run, so a start listed after it
// on the same frame is not reached; a label the game clip lacks is passed over and the loop goes
// on.
void SocketClip::runActions(int frame) {
  GameClip* game = puzzles::gameOf(*this);
  for (const Action& a : actions_) {
    if (a.frame != frame || !game) continue;
    if (!a.start.empty()) {
      if (Clip* other = game->childClip(a.start)) {
        other->gotoAndPlay(2);
      } else {
        log::debug(puzzles::describe(*this, "SocketClip") + ": no clip " + a.start + " to start");
      }
    } else if (game->hasLabel(a.view)) {
      game->gotoAndStop(a.view);
      return;  // this clip is gone with its view
    }
  }
}

// Reached by playing through or by the jump from frame 1, so a socket filled on an earlier visit
// gets the same clearing away as one filled now.
void SocketClip::lastFrameScript() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
  puzzles::hideSpentPart(*this, hotspot_, hotspotSpentBy_);
}

puzzles::ParamKeys SocketClip::paramKeys() {
  puzzles::ParamKeys s;
  s.key("last", puzzles::ParamKind::Positive)
      .key("slots", puzzles::ParamKind::ObjHits)
      .key("stages", puzzles::ParamKind::ObjHits)
      .key("rest", puzzles::ParamKind::Positive)
      .key("hit", puzzles::ParamKind::ObjHit)
      .key("actions",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_array()) return "must be a list, not " + v.dump();
             for (const auto& a : v) {
               // Exactly two keys are allowed, so a misspelt extra one is caught. The frame's
               // range is not tested here but in readActions, which knows the last frame.
               const bool ok = a.is_object() && a.contains("frame") && a["frame"].is_number_integer() &&
                               (a.contains("start") != a.contains("view")) && a.size() == 2 &&
                               (a.contains("start") ? a["start"].is_string() : a["view"].is_string());
               if (!ok)
                 return "entries must be {\"frame\": F, \"start\": name} or {\"frame\": F, \"view\": label}, not " +
                        a.dump();
             }
             return std::nullopt;
           })
      .key("hotspot", puzzles::ParamKind::String)
      .key("hotspotSpentBy", puzzles::ParamKind::Flags)
      .key("fullNeeds", puzzles::ParamKind::Flags);
  return s;
}

}  // namespace keyhole

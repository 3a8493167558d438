// Expands scene sources. A source may include files (their templates and symbols join its own) and
// define templates; a symbol or a placement written as { "use": T, arg: value... } becomes template
// T's body with the arguments substituted. Every refusal names the file and what is at fault.

#include "platform/timeline/SceneSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/core/TextFile.h"
#include "platform/timeline/SceneJson.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

using nlohmann::json;

namespace {

// Includes and template uses nest this deep at most: enough for chrome that includes chrome, and a
// stop for a template that, through others, uses itself.
constexpr int kMaxIncludeDepth = 8;
// Counts the templates already open, so a sixteenth nested use passes and a seventeenth is
// refused.
constexpr int kMaxUseDepth = 16;
// A stop for templates that fan out into each other: far above a real level's few thousand.
constexpr std::size_t kMaxUses = 200000;
// And a stop for what they write: a real level expands to well under a tenth of this.
constexpr std::size_t kMaxNodes = 1000000;

// Keys that start with an underscore are notes to the reader. They are skipped among a file's
// top-level fields, a template's fields and the arguments of a use; inside symbol bodies they are
// kept as data.
bool isComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

struct Template {
  // Errors found inside the body are reported against this file, not the file that uses the
  // template.
  std::string file;
  json args;  // name -> default value; null: the argument must be given
  // Holds just the fields the template declares, so contains() on it tells what the template can
  // make.
  json body;  // "symbol", "symbols", "placements"
};

// Serves both as a symbol as read (in written_, where by stays empty) and as a finished one (in
// made_). The file and the maker are kept for the messages about duplicates.
struct Defined {
  std::string file;
  std::string by;  // the template that made it, or "" when written out
  json body;
};

// Works in two phases: readUnit gathers the templates and symbols of all files, then expandSymbol
// turns each written symbol into a finished one in made_. The tables and counters build up over
// one run and are not reset, so an instance serves a single document.
class Expander {
 public:
  explicit Expander(const SceneIncludeReader& reader) : reader_(reader) {}

  ExpandedScene run(json document, const std::string& path) {
    // All files are read before anything is expanded, so a symbol may use a template from any
    // file, whatever the order of the includes.
    readUnit(std::move(document), path, {});
    json symbols = json::object();
    // Expansion adds to made_ and leaves written_ alone, so this loop's iterators stay valid. The
    // map's name order also makes it repeatable which error is met first.
    for (auto& [name, entry] : written_) expandSymbol(name, entry.file, entry.body, {});
    for (auto& [name, entry] : made_) symbols[name] = std::move(entry.body);
    ExpandedScene out;
    out.document = json::object();
    // The stage and the root are copied as written: no substitution or expansion reaches them. An
    // absent one stays absent.
    if (top_.contains("stage")) out.document["stage"] = top_["stage"];
    out.document["symbols"] = std::move(symbols);
    if (top_.contains("root")) out.document["root"] = top_["root"];
    out.included = std::move(included_);
    return out;
  }

 private:
  // Being noreturn lets functions such as text() end in a refusal without returning a value.
  [[noreturn]] static void fail(const std::string& file, const std::string& what) {
    throw SceneError(file + ": " + what);
  }

  // --- reading files ---

  void readUnit(json doc, const std::string& path, std::vector<std::string> chain) {
    // An empty chain marks the document run() was given. The chain is passed by value, so each
    // file extends its own copy and sibling includes do not appear in each other's.
    bool top = chain.empty();
    // Normalised the same way as the paths built in include(), because the cycle check there
    // compares them as plain strings.
    chain.push_back(std::filesystem::path(path).lexically_normal().string());
    if (!doc.is_object()) fail(path, "the file must hold one JSON object");
    for (const auto& item : doc.items()) {
      const std::string& key = item.key();
      if (isComment(key)) continue;
      bool ok =
          key == "include" || key == "templates" || key == "symbols" || (top && (key == "stage" || key == "root"));
      if (!ok) fail(path, std::string(top ? "the file" : "an included file") + ": unknown field " + key);
    }
    if (doc.contains("include")) {
      const json& list = doc["include"];
      if (!list.is_array()) fail(path, "include must be an array of file names");
      for (const json& entry : list) {
        if (!entry.is_string() || entry.get<std::string>().empty())
          fail(path, "include must be an array of file names");
        // Includes are read before this file's own templates and symbols, so when a name clashes
        // with an included one, the error is raised against the including file and points to the
        // included one.
        include(entry.get<std::string>(), path, chain);
      }
    }
    if (doc.contains("templates")) {
      const json& list = doc["templates"];
      if (!list.is_object()) fail(path, "templates must be an object of named templates");
      for (const auto& [name, body] : list.items()) addTemplate(name, body, path);
    }
    if (doc.contains("symbols")) {
      const json& list = doc["symbols"];
      if (!list.is_object()) fail(path, "symbols must be an object of named symbols");
      for (const auto& [name, body] : list.items()) {
        if (name.empty()) fail(path, "a symbol has an empty name");
        if (auto it = written_.find(name); it != written_.end())
          fail(path, "symbol " + name + " is defined twice (also in " + it->second.file + ")");
        // The body is stored unchecked; expandSymbol is the first to look inside it.
        written_[name] = {path, "", body};
      }
    }
    if (top) {
      top_ = json::object();
      if (doc.contains("stage")) top_["stage"] = doc["stage"];
      if (doc.contains("root")) top_["root"] = doc["root"];
    }
  }

  void include(const std::string& name, const std::string& from, const std::vector<std::string>& chain) {
    if (!reader_)
      fail(from, "include " + name + " cannot be read here: a scene with includes is expanded from its file");
    namespace fs = std::filesystem;
    if (fs::path(name).is_absolute()) fail(from, "include " + name + " must be a path relative to " + from);
    // The name is resolved against the including file's folder, not the working directory:
    // ../common/chrome.json included from levels/a.json becomes common/chrome.json.
    std::string path = (fs::path(from).parent_path() / name).lexically_normal().string();
    // Must come before the read-once test below. A file still being read is already in included_,
    // so with the order swapped a cycle among included files would return quietly instead of being
    // refused.
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
      std::string cycle;
      for (const std::string& f : chain) cycle += f + " -> ";
      fail(from, "include " + name + " includes itself (" + cycle + path + ")");
    }
    // The chain includes the top file, so with a limit of 8 the top file plus seven nested
    // includes pass, and an include from the eighth file is refused.
    if (chain.size() >= static_cast<std::size_t>(kMaxIncludeDepth))
      fail(from, "include " + name + ": includes nest more than " + std::to_string(kMaxIncludeDepth) + " deep");
    // Two files may share an include; reading it a second time would report its templates and
    // symbols as defined twice.
    if (std::find(included_.begin(), included_.end(), path) != included_.end()) return;  // read once
    std::optional<std::string> text = reader_(path);
    if (!text) fail(from, "include " + name + " cannot be read (" + path + ")");
    // Recorded before its own includes are read, so the list runs in order of first reading, with
    // a file ahead of those it brings in.
    included_.push_back(path);
    readUnit(parseSceneJson(*text, path), path, chain);
  }

  void addTemplate(const std::string& name, const json& body, const std::string& file) {
    std::string what = "template " + name;
    if (name.empty()) fail(file, "a template has an empty name");
    if (auto it = templates_.find(name); it != templates_.end())
      fail(file, what + " is defined twice (also in " + it->second.file + ")");
    if (!body.is_object()) fail(file, what + " must be an object");
    Template t{file, json::object(), json::object()};
    for (const auto& [key, value] : body.items()) {
      if (isComment(key)) continue;
      if (key == "args") {
        if (!value.is_object()) fail(file, what + ": args must be an object of name: default (null: required)");
        for (const auto& [arg, fallback] : value.items()) {
          if (!validArgName(arg)) fail(file, what + ": argument name " + arg + " must be letters, digits and _");
          if (arg == "use") fail(file, what + ": an argument cannot be called use");
          t.args[arg] = fallback;
        }
      } else if (key == "symbol" || key == "symbols") {
        if (!value.is_object()) fail(file, what + ": " + key + " must be an object");
        t.body[key] = value;
      } else if (key == "placements") {
        if (!value.is_array()) fail(file, what + ": placements must be an array");
        t.body[key] = value;
      } else {
        fail(file, what + ": unknown field " + key);
      }
    }
    // Tests for the fields, not their contents: a template with an empty placements array passes.
    if (t.body.empty()) fail(file, what + " makes nothing: give it a symbol, symbols or placements");
    // Every $name in the body must be an argument, so a typo fails here rather than at a use.
    checkReferences(t.body, t.args, file, what);
    templates_[name] = std::move(t);
  }

  static bool validArgName(const std::string& name) {
    // The casts matter: isdigit and isalnum are undefined for a negative char, which a non-ASCII
    // byte can be.
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  }

  // --- substitution ---

  // A string that is exactly "$name" becomes the argument's value, of any kind; "${name}" inside a
  // string (or a key) becomes its text; "$$" is one "$".
  json substitute(const json& node, const json& args, const std::string& file, const std::string& what) {
    // One count for the whole run, also spent by checkReferences. An object or array counts as one
    // and so does each value inside it: { "x": "$w", "y": 3 } costs three.
    if (++nodes_ > kMaxNodes)
      fail(file, what + ": the templates expand to more than " + std::to_string(kMaxNodes) + " values");
    if (node.is_string()) {
      const std::string& s = node.get_ref<const std::string&>();
      // Keeps the argument's type: with w = 40, "$w" becomes the number 40, while "${w}px" becomes
      // the text 40px. The value is returned as it is, so a $ inside an argument is not
      // substituted in turn. A lone $ or a $$ falls through to interpolate.
      if (s.size() > 1 && s[0] == '$' && validArgName(s.substr(1))) return argument(s.substr(1), args, file, what);
      return interpolate(s, args, file, what);
    }
    if (node.is_array()) {
      json out = json::array();
      for (const json& item : node) out.push_back(substitute(item, args, file, what));
      return out;
    }
    if (node.is_object()) {
      json out = json::object();
      for (const auto& [key, value] : node.items()) {
        std::string k = interpolate(key, args, file, what);
        // Distinct keys can meet after substitution: "${a}" and "${b}" collide when both arguments
        // are x. Without this test the later value would silently replace the earlier.
        if (out.contains(k)) fail(file, what + ": key " + k + " appears twice once substituted");
        out[k] = substitute(value, args, file, what);
      }
      return out;
    }
    return node;
  }

  static const json& argument(const std::string& name, const json& args, const std::string& file,
                              const std::string& what) {
    auto it = args.find(name);
    if (it == args.end()) fail(file, what + ": unknown argument $" + name);
    return *it;
  }

  static std::string interpolate(const std::string& s, const json& args, const std::string& file,
                                 const std::string& what) {
    if (s.find('$') == std::string::npos) return s;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '$') {
        out += s[i];
        continue;
      }
      // Skipping both characters leaves what follows as plain text, so "$${w}" comes out as ${w}.
      if (i + 1 < s.size() && s[i + 1] == '$') {
        out += '$';
        ++i;
        continue;
      }
      // In "box_${n}_bg" the $ is at 4 and the brace closes at 7, so the name is the one character
      // at 6; with n = 3 the result is box_3_bg. The scan resumes after the brace, so inserted
      // text is not scanned again. A bare $n within a longer string is refused, since its end
      // would be unclear.
      std::size_t close = s.find('}', i);
      if (i + 1 >= s.size() || s[i + 1] != '{' || close == std::string::npos)
        fail(file, what + ": a $ in \"" + s + "\" must start $name, ${name} or $$");
      std::string name = s.substr(i + 2, close - i - 2);
      out += text(argument(name, args, file, what), name, file, what);
      i = close;
    }
    return out;
  }

  static std::string text(const json& value, const std::string& name, const std::string& file,
                          const std::string& what) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_float()) {
      double v = value.get<double>();
      // A whole number held as a float is written without a fraction: 40.0 gives 40, while 0.5
      // keeps its JSON form. The bound keeps the cast well inside the range of long long.
      if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
      return value.dump();
    }
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    fail(file, what + ": argument " + name + " is not text, so it cannot stand inside a string");
  }

  // Walks a template body the way substitute would, with every argument present, to find unknown names.
  void checkReferences(const json& body, const json& args, const std::string& file, const std::string& what) {
    json probe = json::object();
    for (const auto& [name, fallback] : args.items()) probe[name] = "";
    substitute(body, probe, file, what);
  }

  // --- uses ---

  // The arguments of one use: every given one declared, every required one given.
  json bindArgs(const Template& t, const json& use, const std::string& name, const std::string& file,
                const std::string& what) const {
    // Starts from the defaults and lays the given arguments over them.
    json args = t.args;
    for (const auto& [key, value] : use.items()) {
      if (key == "use" || isComment(key)) continue;
      if (!t.args.contains(key)) fail(file, what + ": template " + name + " has no argument " + key);
      args[key] = value;
    }
    // An explicit null counts as not given, even where the default is not null: with w defaulting
    // to 40, passing w: null is refused. The contains() test must come first, because operator[]
    // on a const object requires the key to exist.
    for (const auto& [key, value] : args.items())
      if (value.is_null() && (!use.contains(key) || use[key].is_null()))
        fail(file, what + ": template " + name + " needs argument " + key);
    return args;
  }

  const Template& templateFor(const json& use, const std::string& file, const std::string& what,
                              const std::vector<std::string>& chain) {
    // Callers must have checked that the "use" key is present. The returned reference stays valid
    // through nested expansion, since templates are added only while files are read.
    if (!use["use"].is_string()) fail(file, what + ": use must name a template");
    const std::string name = use["use"].get<std::string>();
    auto it = templates_.find(name);
    if (it == templates_.end()) fail(file, what + ": unknown template " + name);
    // The chain lists the templates open around this use, not all those used so far, so using one
    // template twice side by side is fine. Testing this before the depth gives a cycle its own
    // message.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
      std::string cycle;
      for (const std::string& t : chain) cycle += t + " -> ";
      fail(file, what + ": template " + name + " uses itself (" + cycle + name + ")");
    }
    if (chain.size() >= static_cast<std::size_t>(kMaxUseDepth))
      fail(file, what + ": templates nest more than " + std::to_string(kMaxUseDepth) + " deep");
    if (++uses_ > kMaxUses) fail(file, what + ": more than " + std::to_string(kMaxUses) + " template uses");
    return it->second;
  }

  // Gives a symbol its final body: a use becomes the template's symbol, and uses among its placements
  // become the templates' placements.
  void expandSymbol(const std::string& name, const std::string& file, const json& body,
                    const std::vector<std::string>& chain, const std::string& by = "") {
    std::string what = "symbol " + name;
    json out = body;
    std::vector<std::string> inner = chain;
    // The file to blame for errors in the placements; it switches to the template's file once the
    // body comes from there.
    std::string where = file;
    if (body.is_object() && body.contains("use")) {
      const Template& t = templateFor(body, file, what, chain);
      const std::string tname = body["use"].get<std::string>();
      if (!t.body.contains("symbol")) fail(file, what + ": template " + tname + " makes no symbol");
      json args = bindArgs(t, body, tname, file, what);
      std::string twhat = "template " + tname + " (for " + what + ")";
      out = substitute(t.body["symbol"], args, t.file, twhat);
      inner.push_back(tname);
      // The template's extra symbols go into the same scene-wide table as the rest. They get the
      // chain that includes this template, so one of them that uses it again is caught as a cycle.
      if (t.body.contains("symbols"))
        addSymbols(substitute(t.body["symbols"], args, t.file, twhat), t.file, tname, inner);
      // The inner use was written in the template, hence t.file. The maker is passed on unchanged,
      // so a symbol from the scene's own text still counts as written out, however many templates
      // shaped it.
      if (out.contains("use")) {  // a template whose symbol is another template's
        expandSymbol(name, t.file, out, inner, by);
        return;
      }
      where = t.file;
    }
    // Runs for plain symbols too, as their placements may hold uses. Placements that are not an
    // array pass through untouched.
    if (out.is_object() && out.contains("placements") && out["placements"].is_array())
      out["placements"] = expandPlacements(out["placements"], where, what, inner);
    define(name, file, by, std::move(out));
  }

  json expandPlacements(const json& list, const std::string& file, const std::string& what,
                        const std::vector<std::string>& chain) {
    // The result is flat and keeps the order: a list of A, a use that makes two placements, and B
    // becomes A, the two, then B. A use that makes none simply disappears.
    json out = json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& p = list[i];
      if (!p.is_object() || !p.contains("use")) {
        out.push_back(p);
        continue;
      }
      // Numbered from one for the reader: index 0 is reported as placement #1.
      std::string pwhat = what + ": placement #" + std::to_string(i + 1);
      const Template& t = templateFor(p, file, pwhat, chain);
      const std::string tname = p["use"].get<std::string>();
      if (!t.body.contains("placements")) fail(file, pwhat + ": template " + tname + " makes no placements");
      json args = bindArgs(t, p, tname, file, pwhat);
      std::string twhat = "template " + tname + " (in " + what + ")";
      // Copied for each use, so a template opened by one placement is not seen as open by the
      // next.
      std::vector<std::string> inner = chain;
      inner.push_back(tname);
      if (t.body.contains("symbols"))
        addSymbols(substitute(t.body["symbols"], args, t.file, twhat), t.file, tname, inner);
      // The substituted body may itself hold uses, so it is expanded before being spliced in.
      // Errors from there on name the template and its file.
      json made = expandPlacements(substitute(t.body["placements"], args, t.file, twhat), t.file, twhat, inner);
      for (json& m : made) out.push_back(std::move(m));
    }
    return out;
  }

  void addSymbols(const json& symbols, const std::string& file, const std::string& by,
                  const std::vector<std::string>& chain) {
    for (const auto& [name, body] : symbols.items()) expandSymbol(name, file, body, chain, by);
  }

  // A symbol that a template makes may be made again by another use of it, identically (a highlight
  // of one size shared by many hotspots); anything else defined twice is refused.
  void define(const std::string& name, const std::string& file, const std::string& by, json body) {
    auto it = made_.find(name);
    if (it != made_.end()) {
      // Both makers must be templates, though not necessarily the same one, and the finished
      // bodies must be equal. A symbol written out in a file never shares its name, even with an
      // identical body.
      if (!by.empty() && !it->second.by.empty() && it->second.body == body) return;
      std::string first = it->second.by.empty() ? it->second.file : "template " + it->second.by;
      std::string second = by.empty() ? file : "template " + by;
      fail(file, "symbol " + name + " is defined twice (by " + first + " and by " + second + ")");
    }
    made_[name] = {file, by, std::move(body)};
  }

  // Held by reference, so the reader must outlive the expander.
  const SceneIncludeReader& reader_;
  json top_ = json::object();
  std::map<std::string, Template> templates_;
  std::map<std::string, Defined> written_;  // as read, in name order
  std::map<std::string, Defined> made_;     // expanded
  // Normalised paths of the files read through include; the top file is not among them.
  std::vector<std::string> included_;
  std::size_t uses_ = 0;
  std::size_t nodes_ = 0;
};

}  // namespace

// Templates can come only from these two fields, so a document with neither has none to expand.
// Nothing is validated here.
bool isSceneSource(const json& document) {
  return document.is_object() && (document.contains("include") || document.contains("templates"));
}

// The expander lives just for this call, which keeps its reference to the reader valid and starts
// each scene with empty tables. An empty reader will do when the document includes nothing.
ExpandedScene expandScene(json document, const std::string& path, const SceneIncludeReader& reader) {
  return Expander(reader).run(std::move(document), path);
}

ExpandedScene expandSceneFile(const std::string& path) {
  std::string why;
  std::optional<std::string> text = readTextFile(path, kSceneFileCap, &why);
  if (!text) throw SceneError(path + ": " + why);
  // The size cap applies to each included file separately, as it does to the top one. The paths
  // arrive already joined to the including file's folder, so they share the base of the path given
  // here.
  SceneIncludeReader reader = [](const std::string& file) { return readTextFile(file, kSceneFileCap); };
  return expandScene(parseSceneJson(*text, path), path, reader);
}

}  // namespace keyhole

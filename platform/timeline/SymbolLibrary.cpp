/*
 * Turns symbol definitions into live display objects. Both create overloads end in make, which
 * picks a text field, a plain clip or a registered class, then dresses it in a fixed order: look,
 * binding, placement, children, onCreated. A symbol or class that cannot be resolved throws
 * SceneError with the scene's path.
 */
#include "platform/timeline/SymbolLibrary.h"

#include "platform/core/Dispatch.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace keyhole {

const SymbolDef* SymbolLibrary::find(const std::string& symbol) const {
  auto it = symbols_.find(symbol);
  return it == symbols_.end() ? nullptr : &it->second;
}

std::shared_ptr<DisplayObject> SymbolLibrary::create(const std::string& symbol) const { return make(symbol, nullptr); }

std::shared_ptr<DisplayObject> SymbolLibrary::create(const Placement& placement) const {
  return make(placement.symbol, &placement);
}

void SymbolLibrary::applyPlacement(DisplayObject& object, const Placement& p) {
  object.setName(p.name);
  object.x = p.x;
  object.y = p.y;
  object.scaleX = p.scaleX;
  object.scaleY = p.scaleY;
  object.rotation = p.rotation;
  object.alpha = p.alpha;
  object.visible = p.visible;
  // An unset switch leaves the object's own value alone, so a class can choose its default.
  if (p.mouseEnabled) object.mouseEnabled = *p.mouseEnabled;
  if (p.buttonMode) object.buttonMode = *p.buttonMode;
  if (p.mouseChildren)
    if (Container* c = object.asContainer()) c->mouseChildren = *p.mouseChildren;
  object.setParams(p.params);
}

namespace {

// A text look with no class, no frames to play and nothing placed is a plain text field.
bool isPlainText(const SymbolDef& def) {
  return def.className.empty() && def.look && def.look->kind == Look::Kind::Text && def.frames == 1 &&
         def.placements.empty();
}

}  // namespace

std::shared_ptr<DisplayObject> SymbolLibrary::make(const std::string& symbol, const Placement* placement) const {
  const SymbolDef* def = find(symbol);
  if (!def) throw SceneError(path_ + ": no symbol " + symbol);

  // Text fields return early: they are not bound to the library and get no children and no
  // onCreated.
  if (def->className == "TextField" || isPlainText(*def)) {
    auto field = std::make_shared<TextField>();
    field->setLook(def->look);
    if (def->look) field->text = def->look->caption;
    if (placement) applyPlacement(*field, *placement);
    return field;
  }

  std::shared_ptr<Clip> clip;
  if (def->className.empty() || def->className == "Clip") {
    clip = std::make_shared<Clip>();
  } else {
    clip = classes_.make(def->className);
    if (!clip) throw SceneError(path_ + ": symbol " + symbol + ": class " + def->className + " is not registered");
  }
  clip->setLook(def->look);
  // def points into symbols_, and shared_from_this needs this library to be held by a shared_ptr
  // already.
  clip->bind(def, shared_from_this());
  if (placement) applyPlacement(*clip, *placement);
  clip->buildFirstFrame();  // children first: their onCreated runs before the parent's
  std::string where = "onCreated of " + symbol;
  // Run in the clip's own domain, with the symbol named in the label passed along.
  guarded(clip->domain(), where.c_str(), [&] { clip->onCreated(); });
  return clip;
}

}  // namespace keyhole

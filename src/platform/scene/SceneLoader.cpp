/*
 * Turns JSON documents into objects of a scene, for scene files and templates alike. ReadJsonFile
 * gets the parsed document through DocumentCache, and a Reader then walks it from the top down,
 * cloning a template or making a plain object for each entry before applying its other keys. Work
 * queued in ctx.deferred runs after the walk, when paths can be looked up among the file's roots.
 * The first failure ends the read and its text is returned from ctx.error. LoadTemplateFile then
 * takes the recorded roots out of the store, while a scene keeps what was built so far.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "platform/json/Json.h"
#include "platform/scene/CloneTree.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/DocumentCache.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"

namespace pv {

namespace {

using nlohmann::json;

// Objects in a tree and its height (1 for a lone object).
void Measure(const GameObject& o, size_t& count, int& height, int depth = 1) {
  // Count and height build up over the recursion, so the caller starts both at 0. An object with
  // one child gives count 2 and height 2.
  ++count;
  height = std::max(height, depth);
  for (int i = 0; i < o.transform->ChildCount(); ++i)
    Measure(*o.transform->GetChild(i)->gameObject, count, height, depth + 1);
}

// The state of reading one document. The object count and the root lists run on from entry to
// entry, so each document needs a new Reader.
struct Reader {
  explicit Reader(Scene& scene) : scene(scene) {}
  LoadContext ctx;
  Scene& scene;
  std::vector<GameObject*> fileRoots;
  // File roots by name, in file order: references resolve without a walk over every root.
  std::unordered_map<std::string, std::vector<GameObject*>> rootsByName;
  // Counts the objects inside cloned templates too, not just the entries of the file.
  size_t created = 0;

  GameObject* MakeObject(const std::string& name, GameObject* parent) {
    if (parent) return GameObject::Create(name, parent->transform);
    return scene.CreateObject(name);
  }

  // Called before the objects are made, so a template that is too large is refused without being
  // cloned. `deepest` is the depth of the lowest object about to be added.
  bool Reserve(size_t objects, int deepest, const JsonWhere& at) {
    if (deepest > SceneLoader::MAX_OBJECT_DEPTH)
      return Fail(at, "objects nested deeper than " + std::to_string(SceneLoader::MAX_OBJECT_DEPTH));
    if (created + objects > SceneLoader::MAX_OBJECTS)
      return Fail(at, "more than " + std::to_string(SceneLoader::MAX_OBJECTS) + " objects");
    created += objects;
    return true;
  }

  bool Fail(const JsonWhere& at, const std::string& message) { return ctx.Fail(at.Spell(), message); }

  // The keys of an object, in the order they are applied.
  enum Key {
    TEMPLATE,
    NAME,
    TAG,
    LAYER,
    ACTIVE,
    KEEP,
    POSITION,
    ROTATION,
    SCALE,
    COMPONENTS,
    CHILDREN,
    KEY_COUNT
  };
  // Must stay in the order of Key: KeyOf returns the index found here, and ReadObject stores the
  // value under that index.
  static constexpr std::string_view KEY_NAMES[KEY_COUNT] = {"template", "name",       "tag",      "layer",
                                                            "active",   "keep",       "position", "rotation",
                                                            "scale",    "components", "children"};
  static int KeyOf(std::string_view key) {
    for (int k = 0; k < KEY_COUNT; ++k)
      if (key == KEY_NAMES[k]) return k;
    return -1;
  }

  bool ReadTransform(const json* const (&v)[KEY_COUNT], const JsonWhere& at, GameObject& o) {
    FieldContext fc{ctx, "", nullptr, &at};
    // Each key may be left out; one that is there must read.
    auto read = [&](Key key, auto value, auto&& apply) {
      if (!v[key]) return true;
      FieldContext c = fc.At("." + std::string(KEY_NAMES[key]));
      // The type of the starting value picks the codec. Nothing is applied unless the read
      // succeeds.
      if (!FieldCodec<decltype(value)>::Read(*v[key], value, c)) return false;
      apply(value);
      return true;
    };
    Transform& t = *o.transform;
    // A key that is left out keeps the value from the template or the new object. The chain stops
    // at the first bad value.
    return read(POSITION, Vector3{}, [&t](const Vector3& p) { t.SetLocalPosition(p); }) &&
           read(ROTATION, Quaternion{}, [&t](const Quaternion& q) { t.SetLocalRotation(q); }) &&
           read(SCALE, Vector3{}, [&t](const Vector3& s) { t.SetLocalScale(s); });
  }

  bool ReadComponent(const json& j, const JsonWhere& at, GameObject& o) {
    if (!j.is_object()) return Fail(at, "expected an object");
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return Fail(at.At("type"), "expected the component's type name");
    const std::string& typeName = t->get_ref<const std::string&>();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) return Fail(at.At("type"), "unknown component \"" + typeName + "\"");
    Component* c = ComponentRegistry::Get().Add(o, *type);
    const FieldContext component{ctx, "", nullptr, &at};
    // The json library keeps object keys sorted by name, so fields are read in that order and not
    // as written in the file.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      FieldContext fc = component.At("." + key);
      // Tested before the field lookup, so a registered field called "enabled" could not be set
      // from a file.
      if (key == "enabled") {
        if (!it->is_boolean()) return fc.Fail("expected true or false");
        c->SetEnabled(it->get<bool>());
        continue;
      }
      const FieldInfo* f = type->FindField(key);
      if (!f) return fc.Fail("unknown field \"" + key + "\" of " + type->name);
      if (!f->Read(*c, *it, fc)) return false;
    }
    return true;
  }

  // `depth` is 1 for a root of the file.
  GameObject* ReadObject(const json& j, const JsonWhere& at, GameObject* parent, int depth) {
    // The comma records the failure and then makes null the result; the returns below use the same
    // form.
    if (!j.is_object()) return Fail(at, "expected an object"), nullptr;
    // One walk over the keys: the first unknown one is refused, the known ones are picked up.
    const json* v[KEY_COUNT] = {};
    for (auto it = j.begin(); it != j.end(); ++it) {
      const int k = KeyOf(it.key());
      if (k < 0) return ctx.Fail(at.Spell() + "." + it.key(), "unknown key \"" + it.key() + "\""), nullptr;
      v[k] = &*it;
    }
    GameObject* o = nullptr;
    if (const json* t = v[TEMPLATE]) {
      if (!t->is_string()) return Fail(at.At("template"), "expected a template path"), nullptr;
      // TryLoad rather than Load, which would also log: the error goes up to the caller with the
      // place of this key added.
      Result<GameObject*> tmpl = Resources::Get().TryLoad(t->get_ref<const std::string&>());
      if (!tmpl) return Fail(at.At("template"), tmpl.error()), nullptr;
      size_t count = 0;
      int height = 0;
      Measure(**tmpl, count, height);
      // A template of height 3 placed at depth 2 fills depths 2 to 4, which is 2 - 1 + 3.
      if (!Reserve(count, depth - 1 + height, at.At("template"))) return nullptr;
      o = CloneTree(*tmpl, scene, parent, nullptr, nullptr);
    } else if (!Reserve(1, depth, at)) {
      return nullptr;
    }
    // Without a "name" key a clone keeps the template's name.
    std::string name = o ? o->name : "GameObject";
    if (const json* n = v[NAME]) {
      if (!n->is_string()) return Fail(at.At("name"), "expected a string"), nullptr;
      name = n->get_ref<const std::string&>();
    }
    if (!o) o = MakeObject(name, parent);
    o->name = name;
    if (!parent) {
      fileRoots.push_back(o);
      // Filed under the final name, so references must use the name given in this file and not the
      // template's. Children are not listed; they are reached by path from their root.
      rootsByName[name].push_back(o);
    }
    if (const json* tag = v[TAG]) {
      if (!tag->is_string()) return Fail(at.At("tag"), "expected a string"), nullptr;
      o->tag = tag->get_ref<const std::string&>();
    }
    if (const json* l = v[LAYER]) {
      // Stays -1 for an unknown name, a negative or fractional number, a number above 31 and any
      // other type, so one test below refuses them all.
      int layer = -1;
      if (l->is_string()) layer = Layers::NameToLayer(l->get_ref<const std::string&>());
      // Compared at 64 bits before the cast, since 4294967296 cut down to an int would pass as
      // layer 0.
      if (l->is_number_unsigned() && l->get<uint64_t>() < static_cast<uint64_t>(Layers::COUNT))
        layer = static_cast<int>(l->get<uint64_t>());
      if (layer < 0 || layer >= Layers::COUNT) return Fail(at.At("layer"), "unknown layer"), nullptr;
      o->layer = layer;
    }
    if (const json* a = v[ACTIVE]) {
      if (!a->is_boolean()) return Fail(at.At("active"), "expected true or false"), nullptr;
      o->SetActive(a->get<bool>());
    }
    if (const json* k = v[KEEP]) {
      if (!k->is_boolean()) return Fail(at.At("keep"), "expected true or false"), nullptr;
      // On a child the key is checked for its type but has no effect.
      if (k->get<bool>() && !parent) scene.KeepOnLoad(o);
    }
    if (!ReadTransform(v, at, *o)) return nullptr;
    if (const json* cs = v[COMPONENTS]) {
      if (!cs->is_array()) return Fail(at.At("components"), "expected an array"), nullptr;
      const JsonWhere list = at.At("components");
      for (size_t i = 0; i < cs->size(); ++i)
        if (!ReadComponent((*cs)[i], list.At(i), *o)) return nullptr;
    }
    // Read last, when this object exists to be their parent. They are added beside the children a
    // template brought along.
    if (const json* ch = v[CHILDREN]) {
      if (!ch->is_array()) return Fail(at.At("children"), "expected an array"), nullptr;
      const JsonWhere list = at.At("children");
      for (size_t i = 0; i < ch->size(); ++i)
        if (!ReadObject((*ch)[i], list.At(i), o, depth + 1)) return nullptr;
    }
    return o;
  }

  bool ReadObjects(const json& doc) {
    if (!doc.is_object()) return ctx.Fail("$", "expected an object");
    // "comment" is accepted with any value and not read.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects" && it.key() != "comment")
        return ctx.Fail("$." + it.key(), "unknown key \"" + it.key() + "\"");
    auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) return ctx.Fail("$.objects", "expected an array of objects");
    ctx.resolvePath = [this](const std::string& p) -> GameObject* {
      // For "Car/Chassis/Wheel" the root name is "Car" and the rest is "Chassis/Wheel". Without a
      // slash the whole text is the root name, and the first root with that name is the answer.
      size_t slash = p.find('/');
      auto named = rootsByName.find(p.substr(0, slash));
      if (named == rootsByName.end()) return nullptr;
      // Roots may share a name; they are tried in file order until one contains the rest of the
      // path.
      for (GameObject* r : named->second) {
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform->Find(p.substr(slash + 1))) return t->gameObject;
      }
      return nullptr;
    };
    const JsonWhere root, list = root.At("objects");
    for (size_t i = 0; i < objs->size(); ++i)
      if (!ReadObject((*objs)[i], list.At(i), nullptr, 1)) return false;
    // References resolve once every object of the file exists.
    for (auto& d : ctx.deferred)
      if (!d()) return false;
    return true;
  }
};

}  // namespace

Result<SceneLoader::Document> SceneLoader::ReadJsonFile(const std::filesystem::path& file) {
  Result<Document> doc =
      DocumentCache::Get().Read(file, MAX_FILE_BYTES, [](const std::string& text) -> Result<json> {
        // The limited parser refuses deep nesting and numbers beyond a double before a document exists.
        Result<json> parsed = JsonParse(text, JsonLimits{MAX_FILE_BYTES, MAX_DEPTH});
        if (!parsed) return Error("$: does not parse (" + parsed.error() + ")");
        return parsed;
      });
  if (!doc) return Error(file.string() + ": " + doc.error());
  return doc;
}

Status SceneLoader::LoadSceneJson(const json& doc, const std::string& label, Scene& scene) {
  Reader r(scene);
  // The label takes the place of a file name in the context, so a document that did not come from
  // a file can be loaded too.
  r.ctx.file = label;
  if (r.ReadObjects(doc)) return {};
  return Error(r.ctx.error);
}

Status SceneLoader::LoadSceneFile(const std::filesystem::path& file, Scene& scene) {
  Result<Document> doc = ReadJsonFile(file);
  if (!doc) return Error(doc.error());
  // The first star opens the Result, the second the Document it holds.
  return LoadSceneJson(**doc, file.string(), scene);
}

Result<GameObject*> SceneLoader::LoadTemplateFile(const std::filesystem::path& file, Scene& store) {
  Result<Document> doc = ReadJsonFile(file);
  if (!doc) return Error(doc.error());
  Reader r(store);
  r.ctx.file = file.string();
  bool ok = r.ReadObjects(**doc);
  // Refuses an empty list as well as two or more objects.
  if (ok && r.fileRoots.size() != 1) ok = r.ctx.Fail("$.objects", "a template holds exactly one object");
  // The store keeps ownership; the caller gets a plain pointer.
  if (ok) return r.fileRoots.front();
  // Drop whatever was built; template objects never went live.
  std::erase_if(store.roots, [&](const std::unique_ptr<GameObject>& p) {
    // Matches this file's own roots only. Templates it pulled in were built into the template
    // scene as well, and their cached pointers must stay valid.
    return std::find(r.fileRoots.begin(), r.fileRoots.end(), p.get()) != r.fileRoots.end();
  });
  return Error(r.ctx.error);
}

}  // namespace pv

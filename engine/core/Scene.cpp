/*
 * Turns scene JSON into object trees, moves those trees in and out of the world, and copies live
 * objects by writing them in the same format and reading them back. Building takes two steps:
 * BuildObject creates objects and components while SceneJsonReader queues references by id, then
 * ResolveReferences fills them in once their targets exist. LoadScene, LoadSceneAsync and
 * UnloadScene only add to queues that RunSceneSwaps works through, while BuildScene and
 * LoadSceneNow act at once. Both Instantiate functions use the same builder, attach the result to
 * a parent or the active scene, and call MakeLive last.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/JsonDoc.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

using nlohmann::json;

// ---- building objects from JSON --------------------------------------------------

namespace {
// Accepts a bare id or an object that holds one: 7 and {"ref": 7} both give 7. The keys are tried
// in the listed order and the first with a whole number decides; if that number does not fit an
// int, later keys are not tried.
std::optional<int> RefId(const JsonValue& v) {
    if (v.IsWhole()) return CheckedInt(v);
    for (const char* k : {"ref", "id", "object", "component"})
        if (const JsonValue* it = v.Find(k); it && it->IsWhole()) return CheckedInt(*it);
    return std::nullopt;
}

// Typed reads of an object entry's own keys: a value of the wrong type (or a
// number out of range) is logged with where it was and the default is kept.
struct EntryReader {
    // Kept by reference, and head and tail are views, so the JSON value and the strings behind
    // them must outlive the reader.
    const JsonValue& spec;
    // Where the entry is, "head" or "head, tail": put together only when a line is logged.
    std::string_view head;
    std::string_view tail = {};
    bool hasTail = false;

    std::string Where() const {
        std::string w(head);
        if (hasTail) w.append(", ").append(tail);
        return w;
    }
    const JsonValue* Find(std::string_view key) const { return spec.Find(key); }
    void Wrong(const char* key, std::string_view want) const {
        log::Warn("{}: field \"{}\" is not {}; default kept", Where(), key, want);
    }
    std::string String(const char* key, std::string fallback) const {
        const JsonValue* v = Find(key);
        if (!v) return fallback;
        if (v->IsString()) return std::string(v->Str());
        Wrong(key, "a string");
        return fallback;
    }
    bool Bool(const char* key, bool fallback) const {
        const JsonValue* v = Find(key);
        if (!v) return fallback;
        if (v->IsBool()) return v->Bool();
        Wrong(key, "a bool");
        return fallback;
    }
    int Int(const char* key, int fallback) const {
        const JsonValue* v = Find(key);
        if (!v) return fallback;
        if (auto i = CheckedInt(*v); i && v->IsWhole()) return *i;
        Wrong(key, v->IsNumber() ? "a whole number in range" : "a number");
        return fallback;
    }
    std::optional<int> Id() const {
        if (!Find("id")) return std::nullopt;
        // INT_MIN marks a value that Int has already rejected and logged, so an authored id of
        // exactly INT_MIN also counts as no id.
        int id = Int("id", INT_MIN);
        return id == INT_MIN ? std::nullopt : std::optional<int>(id);
    }
    // An array of at most `n` finite floats that fit (missing ones keep
    // theirs); nothing changes when any is not.
    bool Floats(const char* key, float* xs, size_t n) const {
        const JsonValue* v = Find(key);
        if (!v) return false;
        if (!v->IsArray() || v->Size() > n) {
            Wrong(key, "an array of 3 numbers");
            return false;
        }
        // Numbers go into a copy first, so a bad third element cannot leave xs half changed. The
        // copy starts from the current values: [5] read over (1, 2, 3) gives (5, 2, 3). It has
        // room for four floats, so n must not exceed 4.
        float out[4];
        std::copy(xs, xs + n, out);
        for (size_t i = 0; i < v->Size(); ++i) {
            auto f = CheckedFloat((*v)[i]);
            if (!f) {
                Wrong(key, "an array of numbers in range");
                return false;
            }
            out[i] = *f;
        }
        std::copy(out, out + n, xs);
        return true;
    }
    const JsonValue* List(const char* key) const {
        const JsonValue* v = Find(key);
        if (!v) return nullptr;
        if (v->IsArray()) return v;
        Wrong(key, "a list");
        return nullptr;
    }
};
}  // namespace

class SceneJsonReader final : public RefReader {
public:
    SceneJsonReader(SceneBuilder& b, std::shared_ptr<LifeToken> holder) : b_(b), holder_(std::move(holder)) {}
    void Reference(RefAccess& access, const JsonValue& value, std::string_view where) override {
        auto id = RefId(value);
        if (!id) {
            log::Warn("{}: reference {} is not an id; left empty", where, ToJson(value).dump());
            return;
        }
        // The id may belong to an object that is not built yet, so the assignment is stored and
        // run later. The where text is copied because the view may not last that long, and the
        // life token lets ResolveReferences skip a holder that is gone.
        b_.pending_.push_back({holder_, access.Deferred(), *id, std::string(where)});
    }
    void EventTarget(EventCall& call, const JsonValue& target, const JsonValue* argObject, std::string_view where) override {
        auto id = RefId(target);
        auto argId = argObject ? RefId(*argObject) : std::nullopt;
        // -1 stands for no usable id, and ResolveReferences treats negative ids here as absent, so
        // events need ids of zero or more. The call is kept as a raw pointer and must stay at the
        // same address until then.
        b_.pendingEvents_.push_back({holder_, &call, id.value_or(-1), argId.value_or(-1), std::string(where)});
    }

private:
    SceneBuilder& b_;
    std::shared_ptr<LifeToken> holder_;
};

static void ReadTransform(const EntryReader& in, Object& o) {
    Transform& t = o.transform();
    auto vec = [&](const char* key, Vec3& out) {
        float xs[3] = {out.x, out.y, out.z};
        if (in.Floats(key, xs, 3)) out = {xs[0], xs[1], xs[2]};
    };
    vec("position", t.localPosition);
    vec("scale", t.localScale);
    // A rotation is a quaternion (4 numbers) or Euler degrees (3).
    const JsonValue* r = in.Find("rotation");
    // Identity for the quaternion case. For Euler angles only the first three values are passed
    // on, so missing angles count as 0 and [90] means (90, 0, 0). When the key is absent or its
    // value is rejected, localRotation stays as it was.
    float xs[4] = {0, 0, 0, 1};
    if (r && r->IsArray() && r->Size() == 4) {
        if (in.Floats("rotation", xs, 4)) t.localRotation = {xs[0], xs[1], xs[2], xs[3]};
    } else if (in.Floats("rotation", xs, 3)) {
        t.localRotation = Quat::Euler(Vec3{xs[0], xs[1], xs[2]});
    }
}

std::unique_ptr<Object> SceneBuilder::BuildObject(const JsonValue& specIn, Object* parent, int depth) {
    // Roots start at depth 0, so 65 levels can be built; an entry at depth 65 is dropped with its
    // whole subtree. The caller gets null and carries on with the next sibling.
    if (depth > 64) {
        log::Warn("{}: objects nested too deep; rest skipped", context_);
        return nullptr;
    }
    if (!specIn.IsObject()) {
        log::Warn("{}: an object entry is not an object; skipped", context_);
        return nullptr;
    }
    // A template reference: the template's spec with this entry's keys over it.
    JsonDoc merged;
    // Points at specIn or into merged, which is why merged is declared outside the branch: it has
    // to live as long as the reads below.
    const JsonValue* specPtr = &specIn;
    if (std::string templ = EntryReader{specIn, context_}.String("template", ""); !templ.empty()) {
        auto prefab = World::Current().assets().LoadPrefab(templ);
        if (!prefab || !prefab->spec.is_object()) {
            log::Warn("{}: template \"{}\" not found; object skipped", context_, templ);
            return nullptr;
        }
        // Values are replaced whole, not merged inside: if the template lists three components and
        // the entry lists one, the object gets one. Keys that the entry lacks keep the template's
        // value.
        json over = prefab->spec;
        for (size_t i = 0; i < specIn.Size(); ++i)
            if (specIn.KeyAt(i) != "template") over[std::string(specIn.KeyAt(i))] = ToJson(specIn.ValueAt(i));
        merged = JsonDocOf(over);
        specPtr = &merged.Root();
    }
    const JsonValue& spec = *specPtr;
    EntryReader in{spec, context_};
    auto obj = std::make_unique<Object>(in.String("name", "Object"));
    Object& o = *obj;
    o.parent_ = parent;
    const std::string where = context_ + ", object \"" + o.name + "\"";
    // The name had to be read with only the context to report; from here on messages say which
    // object they concern. The reader keeps a view of where, not a copy.
    in.head = where;
    o.tag = in.String("tag", "Untagged");
    o.layer = in.Int("layer", 0);
    o.activeSelf_ = in.Bool("active", true);
    ReadTransform(in, o);
    // The object is entered before its children are built, so a child that repeats its parent's id
    // takes it over. Ids belong to this builder alone, so two scenes can use the same numbers.
    if (auto id = in.Id()) objects_[*id] = &o;
    static const std::initializer_list<std::string_view> kObjectKeys = {
        "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template", "comment"};
    for (size_t i = 0; i < spec.Size(); ++i)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), spec.KeyAt(i)) == kObjectKeys.end())
            log::Warn("{}: unknown key \"{}\" skipped", where, spec.KeyAt(i));

    if (const JsonValue* comps = in.List("components")) {
        for (const JsonValue& cs : *comps) {
            if (!cs.IsObject()) {
                log::Warn("{}: a component entry is not an object; skipped", where);
                continue;
            }
            // Until the type is known to the registry, messages can only say "a component"; after
            // that the type name takes its place.
            EntryReader cin{cs, where, "a component", true};
            std::string type = cin.String("type", "");
            auto c = Registry::Create(type);
            if (!c) {
                log::Warn("{}: unknown component type \"{}\" skipped", where, type);
                continue;
            }
            Component* raw = o.AddComponent(std::move(c));
            cin.tail = type;
            raw->enabled_ = cin.Bool("enabled", true);
            if (auto id = cin.Id()) components_[*id] = raw;
            SceneJsonReader refs(*this, raw->LifeTokenPtr());
            JsonReader reader(cs, where, type, &refs);
            reader.ReadAll([&](FieldVisitor& v) { raw->Fields(v); }, {"type", "id", "enabled", "comment"});
        }
    }
    if (const JsonValue* kids = in.List("children")) {
        for (const JsonValue& k : *kids)
            if (auto child = BuildObject(k, &o, depth + 1)) o.children_.push_back(std::move(child));
    }
    return obj;
}

void SceneBuilder::BuildObjects(const JsonValue& objects, Object* parent, std::vector<std::unique_ptr<Object>>& out) {
    if (!objects.IsArray()) {
        log::Warn("{}: \"objects\" is not a list", context_);
        return;
    }
    for (const JsonValue& spec : objects) BuildOne(spec, parent, out);
}

void SceneBuilder::BuildOne(const JsonValue& spec, Object* parent, std::vector<std::unique_ptr<Object>>& out) {
    if (auto o = BuildObject(spec, parent, 0)) out.push_back(std::move(o));
}

void SceneBuilder::ResolveReferences() {
    // Objects and components share one id space. Built ones are tried before external ones, and in
    // each group components before objects, so success sets just one of o and c. If a built
    // component and a built object both have id 4, then 4 means the component.
    auto lookup = [&](int id, Object*& o, Component*& c) {
        if (auto it = components_.find(id); it != components_.end()) c = it->second;
        else if (auto it2 = objects_.find(id); it2 != objects_.end()) o = it2->second;
        else if (auto it3 = externalComponents.find(id); it3 != externalComponents.end()) c = it3->second;
        else if (auto it4 = externalObjects.find(id); it4 != externalObjects.end()) o = it4->second;
        return o || c;
    };
    for (auto& p : pending_) {
        // The component that holds the field may be gone by now, and the stored assignment would
        // then write into a dead object.
        if (!p.holder || !p.holder->component) continue;
        Object* o = nullptr;
        Component* c = nullptr;
        if (!lookup(p.id, o, c)) {
            log::Warn("{}: dangling reference to id {}; left empty", p.where, p.id);
            continue;
        }
        if (!p.assign(o, c)) log::Warn("{}: id {} has no fitting component; left empty", p.where, p.id);
    }
    for (auto& e : pendingEvents_) {
        if (!e.holder || !e.holder->component) continue;
        Object* o = nullptr;
        Component* c = nullptr;
        if (e.targetId < 0 || !lookup(e.targetId, o, c)) {
            log::Warn("{}: event target id {} not found; call skipped", e.where, e.targetId);
        } else if (c) {
            e.call->target = Ref<Component>(c);
        } else {
            // An object target: the method's owner is found by name when invoked.
            if (o && !o->Components().empty()) {
                Component* pick = nullptr;
                // The first match in component order wins, so if two components offer the method
                // the earlier one becomes the target. Without a match the target is set empty; an
                // object with no components leaves it untouched.
                for (auto& comp : o->Components())
                    if (Registry::FindMethod(comp->TypeName(), e.call->method)) { pick = comp.get(); break; }
                e.call->target = Ref<Component>(pick);
                if (!pick) log::Warn("{}: no component on \"{}\" has method \"{}\"", e.where, o->name, e.call->method);
            }
        }
        // Handled whether or not the target was found. The argument is an object, so a component's
        // id stands for the object that owns it: naming an object's component gives the same
        // result as naming the object. An unknown id is passed over without a message.
        if (e.argObjectId >= 0) {
            Object* ao = nullptr;
            Component* ac = nullptr;
            if (lookup(e.argObjectId, ao, ac)) e.call->arg = Ref<Object>(ao ? ao : &ac->object());
        }
    }
    // Emptied so that a second call does not repeat these assignments. The id maps are kept.
    pending_.clear();
    pendingEvents_.clear();
}

// ---- scenes in the world ---------------------------------------------------------

void World::RegisterSceneSource(const std::string& name, json spec) { sceneSources_[name] = JsonDocOf(spec); }

// Sources registered in memory win over files of the same name. The result points either into
// sceneSources_ or into the caller's storage, so storage must stay alive while the spec is used. A
// missing file or a rejected name gives null without a message; damaged or unparsable files are
// logged.
const JsonValue* World::SceneSpec(const std::string& name, JsonDoc& storage) const {
    if (auto it = sceneSources_.find(name); it != sceneSources_.end()) return &it->second.Root();
    if (!Assets::IsSafeResourcePath(name)) return nullptr;
    auto path = assets_->ScenePath(name);
    auto read = files::Read(path, files::kAssetFileCap);
    if (!read) {
        if (read.status == files::ReadResult::Status::Damaged)
            log::Error("scene \"{}\": {} cannot be read ({})", name, path.string(), read.why);
        return nullptr;
    }
    std::string why;
    storage = ParseJsonDoc(std::move(read.bytes), &why);
    if (storage.IsDiscarded()) {
        log::Error("scene \"{}\": {} is {}", name, path.string(), why);
        return nullptr;
    }
    return &storage.Root();
}

// Checks presence only and does not parse, so a scene can pass here and still fail in BuildScene.
bool World::SceneExists(const std::string& name) const {
    if (sceneSources_.count(name)) return true;
    return Assets::IsSafeResourcePath(name) && std::filesystem::exists(assets_->ScenePath(name));
}

// The spec may be an object with an "objects" list or the bare list itself. An object without that
// key gives an empty scene, and so does a value of another type, after a warning; the result is
// never null.
std::unique_ptr<Scene> World::MakeScene(const std::string& name, const JsonValue& spec) {
    auto scene = std::make_unique<Scene>(name);
    SceneBuilder builder("scene " + name);
    static const JsonDoc kNone = JsonDocOf(json::array());
    const JsonValue* objects = &spec;
    if (spec.IsObject()) {
        const JsonValue* it = spec.Find("objects");
        objects = it ? it : &kNone.Root();
    }
    builder.BuildObjects(*objects, nullptr, scene->roots_);
    for (auto& r : scene->roots_) r->scene_ = scene.get();
    // Runs once after the last root is built, so an object can refer to one that comes later in
    // the file or sits under another root.
    builder.ResolveReferences();
    return scene;
}

void World::ActivateScene(Scene& s) {
    s.loaded_ = true;
    // Hooks can destroy objects or change the list of roots while it is being walked, so the walk
    // uses its own list of references that can be checked for null.
    std::vector<Ref<Object>> roots;
    for (auto& r : s.roots_) roots.emplace_back(r.get());
    // Every object is live before any hook runs, so finds in OnCreate see the whole scene.
    for (auto& r : roots)
        r->VisitTree(true, [&](const Object& x) {
            const_cast<Object&>(x).live_ = true;
            for (auto& c : x.components_) Register(*c);
            return true;
        });
    // An earlier root's hooks may have destroyed this one or switched it off, so its state is
    // looked at only now. Inactive roots stay registered without being activated.
    for (auto& r : roots)
        if (Object* o = r.get(); o && o->activeSelf_ && !o->destroying_) ActivateTree(*o);
}

void World::UnloadNow(Scene& s) {
    std::vector<Ref<Object>> roots;
    for (auto& r : s.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Object* o = r.get()) DestroyNow(*o);
    s.roots_.clear();
    s.loaded_ = false;
    // Systems are told last, when the scene has no roots left and no longer counts as loaded. The
    // Scene itself is still in scenes_; the callers remove it.
    for (System* sys : systemOrder_) sys->OnSceneUnloaded(s);
}

Scene* World::LoadSceneNow(const std::string& name, const json& spec, LoadMode mode) {
    JsonDoc doc = JsonDocOf(spec);
    return LoadSceneNow(name, doc.Root(), mode);
}

Scene* World::LoadSceneNow(const std::string& name, const JsonValue& spec, LoadMode mode) {
    // The old scenes are taken down before the new one is built, so their objects do not exist
    // side by side.
    if (mode == LoadMode::Single) {
        for (auto& s : scenes_)
            if (s->loaded_) UnloadNow(*s);
        scenes_.clear();
        active_ = nullptr;
    }
    auto scene = MakeScene(name, spec);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // Set before ActivateScene, so that after a single load a hook calling Instantiate without a
    // parent adds to the new scene. An additive load keeps the current active scene, and such
    // copies go there instead.
    if (mode == LoadMode::Single || !active_) active_ = raw;
    ActivateScene(*raw);
    return raw;
}

bool World::BuildScene(const std::string& name, LoadMode mode) {
    JsonDoc storage;
    // Fetched before anything is unloaded: a missing or unparsable scene returns false and leaves
    // the loaded scenes in place, even in single mode.
    const JsonValue* spec = SceneSpec(name, storage);
    if (!spec) {
        log::Error("scene \"{}\" not found", name);
        return false;
    }
    LoadSceneNow(name, *spec, mode);
    log::Info("scene \"{}\" loaded ({})", name, mode == LoadMode::Single ? "single" : "additive");
    return true;
}

void World::LoadScene(const std::string& name, LoadMode mode) { swaps_.emplace_back(name, mode); }

// The caller shares the SceneLoad with the queue: clearing allowActivation on it holds back the
// swap, and progress, failed and isDone are reported through it.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->mode = mode;
    loads_.push_back(load);
    return load;
}

void World::UnloadScene(const std::string& name) { unloads_.push_back(name); }

void World::RunSceneSwaps() {
    // Taken out of the member first, so a LoadScene called by a hook during these builds joins an
    // empty queue and waits for the next run instead of changing the list being walked.
    auto swaps = std::move(swaps_);
    swaps_.clear();
    for (auto& [name, mode] : swaps) BuildScene(name, mode);

    // Asynchronous loads: prepared at the end of the frame they were asked
    // in (progress 0.9), swapped in at the end of a later frame once allowed.
    auto loads = loads_;
    // This list is a copy, so hooks may call LoadSceneAsync meanwhile. A load needs at least two
    // runs: the first takes progress from 0 to 0.9, a later one to 1.0. A name not found in the
    // first run ends with progress still 0; a file that proves unreadable later ends at 1.0. Both
    // set failed.
    for (auto& l : loads) {
        if (l->progress < 0.9f) {
            if (!SceneExists(l->name)) {
                log::Error("scene \"{}\" not found", l->name);
                l->failed = true;
                l->isDone = true;
                continue;
            }
            l->progress = 0.9f;
            continue;
        }
        if (!l->allowActivation) continue;
        l->failed = !BuildScene(l->name, l->mode);
        l->progress = 1.0f;
        l->isDone = true;
    }
    std::erase_if(loads_, [](auto& l) { return l->isDone; });

    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& name : unloads) {
        // Unloads follow the loads of the same run, so they can hit a scene that has just come in.
        // Each request removes one scene, the first loaded one with that name.
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name_ == name && s->loaded_; });
        if (it == scenes_.end()) continue;
        Scene* s = it->get();
        UnloadNow(*s);
        if (active_ == s) active_ = nullptr;
        scenes_.erase(it);
        if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
    }
    // Instantiate adds parentless copies to the active scene, so there has to be one even after
    // the last scene is unloaded.
    if (!active_) {
        auto s = std::make_unique<Scene>("Untitled");
        s->loaded_ = true;
        active_ = s.get();
        scenes_.push_back(std::move(s));
    }
}

// ---- copies ----------------------------------------------------------------------

namespace {
// Writes a live subtree in the scene format, with ids for every object and
// component so references inside it can be pointed at the copies.
struct SubtreeWriter {
    std::map<const void*, int> ids;
    std::map<int, Object*> extObjects;
    std::map<int, Component*> extComponents;
    int next = 1;

    // Numbers run through an object, its components, then its children. A root with two components
    // and a child with one gets 1, 2 and 3, the child 4 and its component 5; the first outside
    // reference then gets 6, so inner and outer ids cannot clash.
    void Number(const Object& o) {
        ids[&o] = next++;
        for (auto& c : o.Components()) ids[c.get()] = next++;
        for (size_t i = 0; i < o.transform().ChildCount(); ++i) Number(*o.transform().Child(i));
    }
    OrderedJson RefFor(Object* o, Component* c) {
        const void* key = c ? static_cast<const void*>(c) : static_cast<const void*>(o);
        if (auto it = ids.find(key); it != ids.end()) return it->second;
        int id = next++;
        // Remembered so that a second reference to the same outside target reuses its id.
        ids[key] = id;
        if (c) extComponents[id] = c;
        else extObjects[id] = o;
        return id;
    }
    OrderedJson Write(const Object& o) {
        OrderedJson spec = OrderedJson::object();
        spec["id"] = ids[&o];
        spec["name"] = o.name;
        spec["tag"] = o.tag;
        spec["layer"] = o.layer;
        spec["active"] = o.ActiveSelf();
        const Transform& t = o.transform();
        spec["position"] = {FloatJson(t.localPosition.x), FloatJson(t.localPosition.y), FloatJson(t.localPosition.z)};
        // Four numbers make ReadTransform take the quaternion as it is, with no detour through
        // Euler angles.
        spec["rotation"] = {t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w};
        spec["scale"] = {FloatJson(t.localScale.x), FloatJson(t.localScale.y), FloatJson(t.localScale.z)};
        OrderedJson comps = OrderedJson::array();
        for (auto& c : o.Components()) {
            // It was still numbered, so a reference to it inside the subtree is written with an id
            // that nothing in the copy carries. ResolveReferences then logs it as dangling and
            // leaves the field empty.
            if (c->IsDestroying()) continue;
            OrderedJson cs = OrderedJson::object();
            cs["type"] = std::string(c->TypeName());
            cs["id"] = ids[c.get()];
            cs["enabled"] = c->Enabled();
            JsonWriter w(cs, [this](Object* ro, Component* rc) { return RefFor(ro, rc); });
            c->Fields(w);
            comps.push_back(std::move(cs));
        }
        spec["components"] = std::move(comps);
        OrderedJson kids = OrderedJson::array();
        for (size_t i = 0; i < t.ChildCount(); ++i)
            if (!t.Child(i)->IsDestroying()) kids.push_back(Write(*t.Child(i)));
        spec["children"] = std::move(kids);
        return spec;
    }
};
}  // namespace

Object* Instantiate(const Object& source, Object* parent, bool worldPositionStays) {
    World& w = World::Current();
    SubtreeWriter writer;
    // The whole subtree must be numbered before writing starts; otherwise a reference to a later
    // sibling would look like one to an outside object, and the copy would point back at the
    // original.
    writer.Number(source);
    OrderedJson spec = writer.Write(source);
    JsonDoc plain = ParseJsonDoc(spec.dump());
    SceneBuilder builder("copy of " + source.name);
    builder.externalObjects = writer.extObjects;
    builder.externalComponents = writer.extComponents;
    std::vector<std::unique_ptr<Object>> built;
    builder.BuildOne(plain.Root(), parent, built);
    if (built.empty()) return nullptr;
    builder.ResolveReferences();
    Object* copy = built.front().get();
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(built.front()));
    } else {
        Scene* s = w.ActiveScene();
        copy->scene_ = s;
        s->roots_.push_back(std::move(built.front()));
    }
    // The copy has the source's local values, which mean another place under a new parent. With
    // unrotated, unscaled parents, a source at local 1 under a parent at 10 is at 11; its copy
    // under a parent at 100 would be at 101 and is moved back to 11. Scale is not adjusted.
    if (worldPositionStays && parent) {
        copy->transform().SetPosition(source.transform().Position());
        copy->transform().SetRotation(source.transform().Rotation());
    }
    w.MakeLive(*copy);
    return copy;
}

Object* Instantiate(const Prefab& prefab, Object* parent) {
    World& w = World::Current();
    SceneBuilder builder("template " + prefab.path);
    std::vector<std::unique_ptr<Object>> built;
    // The temporary document lasts only until this statement ends. That is enough because the
    // queued references hold ids and copied text, not pointers into the JSON.
    builder.BuildOne(JsonDocOf(prefab.spec).Root(), parent, built);
    if (built.empty()) return nullptr;
    builder.ResolveReferences();
    Object* copy = built.front().get();
    if (parent) {
        parent->children_.push_back(std::move(built.front()));
    } else {
        Scene* s = w.ActiveScene();
        copy->scene_ = s;
        s->roots_.push_back(std::move(built.front()));
    }
    // Comes after attaching and resolving, so the copy goes live with its parent or scene and its
    // references in place.
    w.MakeLive(*copy);
    return copy;
}

}  // namespace eng

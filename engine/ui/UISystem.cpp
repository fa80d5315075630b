/*
 * Keeps the sorted list of graphics for the frame and turns touches into pointer events.
 * AfterRoutines first updates the layout, which fills graphics_ in drawing order, then routes
 * touches by testing that list from the top down. Each root canvas has a cached pass that is
 * replayed while its fingerprint stays the same, so an unchanged tree isn't laid out again. Events
 * go from the hit graphic up the parents to the nearest object with the right role, and per-finger
 * state in pointers_ links press, drag and release across frames.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

using Hook = void (Component::*)(const PointerEvent&);

// A game component takes the events whose hooks it overrides. Compared
// through the vtable (Itanium C++ ABI, which GCC and Clang use here):
// the hook's slot holds the base's empty function unless overridden.
std::ptrdiff_t SlotOf(Hook h) {
    // A pointer to a virtual method holds a byte offset into the vtable. On ARM the flag for
    // "virtual" is the low bit of adj and ptr is the plain offset; elsewhere the flag is the low
    // bit of ptr, so offset 24 is stored as 25. With 8-byte pointers both give slot 3. A
    // non-virtual method gives -1.
    struct Rep {
        std::ptrdiff_t ptr, adj;
    } r;
    static_assert(sizeof(Hook) == sizeof(Rep));
    std::memcpy(&r, &h, sizeof r);
#if defined(__arm__) || defined(__aarch64__)
    return (r.adj & 1) ? r.ptr / std::ptrdiff_t(sizeof(void*)) : -1;
#else
    return (r.ptr & 1) ? (r.ptr - 1) / std::ptrdiff_t(sizeof(void*)) : -1;
#endif
}

bool Overrides(const Component& c, Hook h) {
    // One plain Component is kept for the whole run as the reference for the base's own entries.
    static const Component* probe = new Component();
    std::ptrdiff_t slot = SlotOf(h);
    if (slot < 0) return true;
    // Reads the vtable pointer from the start of the Component part, so Component must keep its
    // virtual table pointer as its first word.
    auto entry = [slot](const Component& x) { return (*reinterpret_cast<void* const* const*>(&x))[slot]; };
    return entry(c) != entry(*probe);
}

// Overriding one hook of a group is enough for the whole role; the other hooks then run the base's
// version.
unsigned HookRoles(Component& c) {
    unsigned r = 0;
    if (Overrides(c, &Component::OnPointerDown) || Overrides(c, &Component::OnPointerUp) || Overrides(c, &Component::OnPointerClick))
        r |= kPointerPress;
    if (Overrides(c, &Component::OnBeginDrag) || Overrides(c, &Component::OnDrag) || Overrides(c, &Component::OnEndDrag))
        r |= kPointerDrag;
    if (Overrides(c, &Component::OnPointerEnter) || Overrides(c, &Component::OnPointerExit)) r |= kPointerHover;
    return r;
}

void Send(Object* o, unsigned role, const std::function<void(Component&)>& fn) {
    if (!o) return;
    // Handlers may add or remove components, so the loop runs over its own list of references.
    // Each one is checked again just before its call, as an earlier handler may have destroyed or
    // disabled it.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->Components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->IsActiveAndEnabled() && (PointerRolesOf(*c) & role)) fn(*c);
}

}  // namespace

unsigned PointerRolesOf(Component& c) {
    // A component that derives from PointerRoles is judged by Roles() alone. Overriding a hook
    // there has no effect unless the matching role is reported.
    if (auto* p = ComponentCast<PointerRoles>(&c)) return p->Roles();
    return HookRoles(c);
}

Object* FindPointerHandler(Object* o, unsigned role) {
    for (; o; o = o->transform().Parent()) {
        for (auto& c : o->Components())
            if (!c->IsDestroying() && c->IsActiveAndEnabled() && (PointerRolesOf(*c) & role)) return o;
        // The root canvas itself is still checked, but objects above it don't receive its touches.
        if (auto* cv = o->GetComponent<Canvas>(); cv && cv->IsRoot()) break;
    }
    return nullptr;
}

void UISystem::Attach(World& w) {
    if (attached_) return;
    attached_ = true;
    // The callback holds this system's address, so the system must live as long as the input can
    // call it. It tests against the graphics of the latest layout update.
    w.input().uiHitTest = [this](Vec2 p) { return HitTest(p) != nullptr; };
}

namespace {

// Mixes everything a layout pass reads or writes into one number: the
// tree's shape, active and enabled flags, local positions, and the fields
// of the components that shape a layout.
class Fingerprint final : public FieldVisitor {
public:
    std::uint64_t h = 1469598103934665603ull;
    void Mix(std::uint64_t x) {
        // The multiplication makes the order of the mixed values matter, so swapping two children
        // changes the result.
        h = (h ^ x) * 1099511628211ull;
        h ^= h >> 31;
    }
    // Floats are mixed by their bits, so even the smallest change shows.
    void MixFloat(float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        Mix(b);
    }
    bool IsReading() const override { return false; }
    void Bool(std::string_view, bool& v) override { Mix(v); }
    void Byte(std::string_view, std::uint8_t& v) override { Mix(v); }
    void Int(std::string_view, int& v) override { Mix(static_cast<std::uint32_t>(v)); }
    void Float(std::string_view, float& v) override { MixFloat(v); }
    void Double(std::string_view, double& v) override {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        Mix(b);
    }
    void String(std::string_view, std::string& v) override { Mix(std::hash<std::string_view>{}(v)); }
    void Date(std::string_view, DateTime& v) override { Mix(static_cast<std::uint64_t>(v.ticks)); }
    void Vector(std::string_view, float* xs, int n, VectorKind) override {
        for (int i = 0; i < n; ++i) MixFloat(xs[i]);
    }
    void Enum(std::string_view, int& v, const EnumTable&) override { Mix(static_cast<std::uint32_t>(v)); }
    void Record(std::string_view, RecordAccess& r) override { r.Fields(*this); }
    void List(std::string_view, ListAccess& l) override {
        // The size goes in first, so values moving between neighbouring lists don't look the same.
        Mix(l.Size());
        for (size_t i = 0; i < l.Size(); ++i) l.Element(*this, i);
    }
};

// Only these components have their fields mixed in. A new component type that influences the
// layout must be added here, or changing its fields won't wake a settled canvas.
bool ShapesLayout(Component& c) {
    return ComponentCast<RectTransform>(&c) || ComponentCast<Text>(&c) || ComponentCast<Canvas>(&c) ||
           ComponentCast<CanvasScaler>(&c) || ComponentCast<LayoutGroup>(&c) || ComponentCast<LayoutElement>(&c) ||
           ComponentCast<ContentSizeFitter>(&c);
}

void MixTree(Fingerprint& f, Object& o) {
    f.Mix(reinterpret_cast<std::uintptr_t>(&o));
    f.Mix(unsigned(o.ActiveSelf()) | unsigned(o.IsDestroying()) << 1);
    // The layout skips such objects with everything below them, so changes inside a hidden branch
    // don't force a new pass.
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    for (auto& c : o.Components()) {
        f.Mix(reinterpret_cast<std::uintptr_t>(c.get()));
        f.Mix(unsigned(c->Enabled()) | unsigned(c->IsDestroying()) << 1);
        if (ShapesLayout(*c)) c->Fields(f);
    }
    const Vec3& p = o.transform().localPosition;
    f.MixFloat(p.x);
    f.MixFloat(p.y);
    const size_t n = o.transform().ChildCount();
    f.Mix(n);
    for (size_t i = 0; i < n; ++i) MixTree(f, *o.transform().Child(i));
}

std::uint64_t FingerprintOf(World& w, Object& root) {
    Fingerprint f;
    f.Mix(static_cast<std::uint32_t>(w.input().screenWidth));
    f.Mix(static_cast<std::uint32_t>(w.input().screenHeight));
    // A language change therefore makes every cached pass run again.
    f.Mix(std::hash<std::string_view>{}(fonts::Language()));
    // A rect above the canvas sizes it too.
    for (Object* a = root.transform().Parent(); a; a = a->transform().Parent())
        if (auto* rt = a->GetComponent<RectTransform>()) rt->Fields(f);
    MixTree(f, root);
    return f.h;
}

}  // namespace

void UISystem::LayCanvas(World& w, Object& root, Canvas& cv, int& counter) {
    // Runs before the fingerprint is taken, so a change of screen fit counts as part of the state
    // the pass starts from.
    cv.FitScreen(w.input().screenWidth, w.input().screenHeight);
    CanvasPass& pass = passes_[&cv];
    pass.seenIn = update_;
    const std::uint64_t before = FingerprintOf(w, root);
    // Replays the last pass instead of laying out. This needs a settled pass, the same fingerprint
    // and graphics that all still exist.
    if (pass.settled && before == pass.fingerprint &&
        std::all_of(pass.entries.begin(), pass.entries.end(), [](const CanvasPass::Entry& e) { return bool(e.graphic); })) {
        for (const auto& e : pass.entries) {
            Graphic* g = e.graphic.get();
            // Offsets count from the canvas's start, since canvases before it may now hold more or
            // fewer graphics. With counter at 10, offset 2 becomes 12.
            g->drawOrder = counter + e.offset;
            g->sortingOrder = e.sortingOrder;
            if (g->IsActiveAndEnabled()) graphics_.emplace_back(g);
        }
        // Moves on by the same amount as a full pass, so later canvases get the numbers they would
        // have had.
        counter += pass.visited;
        return;
    }
    pass.entries.clear();
    const int start = counter;
    std::function<void(Object&, int)> lay = [&](Object& o, int order) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
        // A nested canvas that overrides sorting sets the order for its whole subtree, until a
        // deeper one replaces it.
        if (auto* c = o.GetComponent<Canvas>(); c && c->Enabled() && !c->IsRoot() && c->overrideSorting) order = c->sortingOrder;
        if (auto* rt = o.GetComponent<RectTransform>()) {
            if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->Enabled()) f->Fit();
            if (auto* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) g->Arrange();
            // The object's own rect is applied before the recursion, so children are laid out
            // against an up-to-date parent.
            rt->Apply();
        }
        for (Graphic* g : o.GetComponents<Graphic>()) {
            // Graphics that are not active are recorded and numbered too, but stay out of
            // graphics_.
            pass.entries.push_back({Ref<Graphic>(g), counter - start, order});
            g->drawOrder = counter++;
            g->sortingOrder = order;
            if (g->IsActiveAndEnabled()) graphics_.emplace_back(g);
        }
        for (size_t i = 0; i < o.transform().ChildCount(); ++i) lay(*o.transform().Child(i), order);
    };
    lay(root, cv.sortingOrder);
    pass.visited = counter - start;
    // Settled once a pass leaves everything as it found it: another would too.
    pass.fingerprint = FingerprintOf(w, root);
    // If the first pass moves something, the fingerprints differ and the next frame lays out
    // again. If that pass changes nothing, they match, and the third frame can replay.
    pass.settled = pass.fingerprint == before;
}

void UISystem::UpdateLayout(World& w) {
    graphics_.clear();
    ++update_;
    int counter = 0;
    std::function<void(Object&)> search = [&](Object& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
        if (auto* cv = o.GetComponent<Canvas>(); cv && cv->IsRoot()) {
            if (cv->Enabled()) LayCanvas(w, o, *cv, counter);
            // Canvases below a root are handled inside LayCanvas, and a disabled root canvas
            // leaves out its whole subtree.
            return;
        }
        for (size_t i = 0; i < o.transform().ChildCount(); ++i) search(*o.transform().Child(i));
    };
    for (Scene* s : w.Scenes())
        for (auto& root : s->Roots()) search(*root);
    // Passes are keyed by canvas address, so an entry not seen in this update has to go before a
    // new canvas can turn up at the same address.
    std::erase_if(passes_, [&](const auto& kv) { return kv.second.seenIn != update_; });
    // One counter runs through all canvases, so equal sorting orders fall back to tree order, with
    // later objects on top.
    std::stable_sort(graphics_.begin(), graphics_.end(), [](const Ref<Graphic>& a, const Ref<Graphic>& b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->drawOrder < b->drawOrder;
    });
}

Graphic* UISystem::HitTest(Vec2 p) {
    // From the back, because the last graphic in the list is drawn on top. A graphic that fails a
    // test lets the touch through to the one below.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        Graphic* g = it->get();
        if (!g || !g->catchTouches || !g->IsActiveAndEnabled()) continue;
        auto* rt = g->rectTransform();
        if (!rt || !rt->ContainsScreenPoint(p)) continue;
        if (!GroupStateOf(g->object()).blocksRaycasts) continue;
        if (auto clip = ClipOf(g->object()); clip && !clip->Contains(p)) continue;
        return g;
    }
    return nullptr;
}

void UISystem::AfterRoutines(World& w) {
    // Layout comes first, so that touches are tested against this frame's rects.
    UpdateLayout(w);
    Route(w);
}

void UISystem::Route(World& w) {
    Input& in = w.input();
    // Collects the fingers present this frame. State for any other finger is dropped at the end,
    // without an up or end-drag event.
    std::vector<int> seen;
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch t = in.GetTouch(i);
        seen.push_back(t.fingerId);
        Graphic* hit = HitTest(t.position);
        Object* hitObj = hit ? &hit->object() : nullptr;
        PointerState& st = pointers_[t.fingerId];
        PointerEvent ev;
        ev.pointerId = t.fingerId;
        ev.position = t.position;
        ev.delta = t.deltaPosition;
        // Fills in the press data at the moment of each call, because st.press can change between
        // two events of the same touch.
        auto event = [&] {
            ev.pressPosition = st.pressPosition;
            ev.pressed = st.press;
            return ev;
        };
        // Hover follows the touch while it is down.
        Object* hover = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled ? nullptr : FindPointerHandler(hitObj, kPointerHover);
        if (hover != st.hover.get()) {
            // The old object gets its exit before the new one gets its enter. On release hover is
            // null, so the exit also comes before the up event.
            Send(st.hover.get(), kPointerHover, [&](Component& c) { c.OnPointerExit(event()); });
            st.hover = Ref<Object>(hover);
            Send(hover, kPointerHover, [&](Component& c) { c.OnPointerEnter(event()); });
        }
        if (t.phase == TouchPhase::Began) {
            // Press and drag look for their handlers separately, so a button inside a draggable
            // area can take the press while the area takes the drag.
            st.press = Ref<Object>(FindPointerHandler(hitObj, kPointerPress));
            st.drag = Ref<Object>(FindPointerHandler(hitObj, kPointerDrag));
            st.pressPosition = st.last = t.position;
            st.dragging = false;
            st.eligibleForClick = true;
            Send(st.press.get(), kPointerPress, [&](Component& c) { c.OnPointerDown(event()); });
            continue;
        }
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (!st.dragging && st.drag && Vec2::Distance(t.position, st.pressPosition) >= dragThreshold) {
            st.dragging = true;
            Send(st.drag.get(), kPointerDrag, [&](Component& c) { c.OnBeginDrag(event()); });
            // A drag taken by another object ends the press at once and rules out the click. When
            // one object has both roles, as a slider does, it keeps the press until release.
            if (st.press && st.press.get() != st.drag.get()) {
                Send(st.press.get(), kPointerPress, [&](Component& c) { c.OnPointerUp(event()); });
                st.press = nullptr;
                st.eligibleForClick = false;
            }
        }
        // Sent only when the finger has moved since the last frame, and possibly in the same frame
        // as OnBeginDrag.
        if (st.dragging && t.position != st.last) Send(st.drag.get(), kPointerDrag, [&](Component& c) { c.OnDrag(event()); });
        st.last = t.position;
        if (released) {
            if (Object* p = st.press.get()) {
                Send(p, kPointerPress, [&](Component& c) { c.OnPointerUp(event()); });
                // Compares handlers, not graphics, so the finger may slide from a button's label
                // to its background and still click. A cancelled touch gets the up event but no
                // click.
                if (st.eligibleForClick && t.phase == TouchPhase::Ended && FindPointerHandler(hitObj, kPointerPress) == p)
                    Send(p, kPointerPress, [&](Component& c) { c.OnPointerClick(event()); });
            }
            if (st.dragging) Send(st.drag.get(), kPointerDrag, [&](Component& c) { c.OnEndDrag(event()); });
            // Comes last because st refers to this entry and the events above read it.
            pointers_.erase(t.fingerId);
        }
    }
    // Touches that vanished without an end (input reset) leave no stale state.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = std::find(seen.begin(), seen.end(), it->first) == seen.end() ? pointers_.erase(it) : std::next(it);
}

}  // namespace eng

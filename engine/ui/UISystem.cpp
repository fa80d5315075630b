#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

using Hook = void (Component::*)(const PointerEvent&);

// A game component takes the events whose hooks it overrides. Compared
// through the vtable (Itanium C++ ABI, which GCC and Clang use here):
// the hook's slot holds the base's empty function unless overridden.
std::ptrdiff_t SlotOf(Hook h) {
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
    static const Component* probe = new Component();
    std::ptrdiff_t slot = SlotOf(h);
    if (slot < 0) return true;
    auto entry = [slot](const Component& x) { return (*reinterpret_cast<void* const* const*>(&x))[slot]; };
    return entry(c) != entry(*probe);
}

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
    std::vector<Ref<Component>> comps;
    for (auto& c : o->Components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->IsActiveAndEnabled() && (PointerRolesOf(*c) & role)) fn(*c);
}

}  // namespace

unsigned PointerRolesOf(Component& c) {
    if (auto* p = dynamic_cast<PointerRoles*>(&c)) return p->Roles();
    return HookRoles(c);
}

Object* FindPointerHandler(Object* o, unsigned role) {
    for (; o; o = o->transform().Parent()) {
        for (auto& c : o->Components())
            if (!c->IsDestroying() && c->IsActiveAndEnabled() && (PointerRolesOf(*c) & role)) return o;
        if (auto* cv = o->GetComponent<Canvas>(); cv && cv->IsRoot()) break;
    }
    return nullptr;
}

void UISystem::Attach(World& w) {
    if (attached_) return;
    attached_ = true;
    w.input().uiHitTest = [this](Vec2 p) { return HitTest(p) != nullptr; };
}

void UISystem::UpdateLayout(World& w) {
    graphics_.clear();
    int counter = 0;
    std::function<void(Object&, int)> lay = [&](Object& o, int order) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
        if (auto* cv = o.GetComponent<Canvas>(); cv && cv->Enabled() && !cv->IsRoot() && cv->overrideSorting) order = cv->sortingOrder;
        if (auto* rt = o.GetComponent<RectTransform>()) {
            if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->Enabled()) f->Fit();
            if (auto* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) g->Arrange();
            rt->Apply();
        }
        for (Graphic* g : o.GetComponents<Graphic>()) {
            g->drawOrder = counter++;
            g->sortingOrder = order;
            if (g->IsActiveAndEnabled()) graphics_.emplace_back(g);
        }
        for (size_t i = 0; i < o.transform().ChildCount(); ++i) lay(*o.transform().Child(i), order);
    };
    std::function<void(Object&)> search = [&](Object& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
        if (auto* cv = o.GetComponent<Canvas>(); cv && cv->IsRoot()) {
            if (cv->Enabled()) {
                cv->FitScreen(w.input().screenWidth, w.input().screenHeight);
                lay(o, cv->sortingOrder);
            }
            return;
        }
        for (size_t i = 0; i < o.transform().ChildCount(); ++i) search(*o.transform().Child(i));
    };
    for (Scene* s : w.Scenes())
        for (auto& root : s->Roots()) search(*root);
    std::stable_sort(graphics_.begin(), graphics_.end(), [](const Ref<Graphic>& a, const Ref<Graphic>& b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->drawOrder < b->drawOrder;
    });
}

Graphic* UISystem::HitTest(Vec2 p) {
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
    UpdateLayout(w);
    Route(w);
}

void UISystem::Route(World& w) {
    Input& in = w.input();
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
        auto event = [&] {
            ev.pressPosition = st.pressPosition;
            ev.pressed = st.press;
            return ev;
        };
        // Hover follows the touch while it is down.
        Object* hover = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled ? nullptr : FindPointerHandler(hitObj, kPointerHover);
        if (hover != st.hover.get()) {
            Send(st.hover.get(), kPointerHover, [&](Component& c) { c.OnPointerExit(event()); });
            st.hover = Ref<Object>(hover);
            Send(hover, kPointerHover, [&](Component& c) { c.OnPointerEnter(event()); });
        }
        if (t.phase == TouchPhase::Began) {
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
            if (st.press && st.press.get() != st.drag.get()) {
                Send(st.press.get(), kPointerPress, [&](Component& c) { c.OnPointerUp(event()); });
                st.press = nullptr;
                st.eligibleForClick = false;
            }
        }
        if (st.dragging && t.position != st.last) Send(st.drag.get(), kPointerDrag, [&](Component& c) { c.OnDrag(event()); });
        st.last = t.position;
        if (released) {
            if (Object* p = st.press.get()) {
                Send(p, kPointerPress, [&](Component& c) { c.OnPointerUp(event()); });
                if (st.eligibleForClick && t.phase == TouchPhase::Ended && FindPointerHandler(hitObj, kPointerPress) == p)
                    Send(p, kPointerPress, [&](Component& c) { c.OnPointerClick(event()); });
            }
            if (st.dragging) Send(st.drag.get(), kPointerDrag, [&](Component& c) { c.OnEndDrag(event()); });
            pointers_.erase(t.fingerId);
        }
    }
    // Touches that vanished without an end (input reset) leave no stale state.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = std::find(seen.begin(), seen.end(), it->first) == seen.end() ? pointers_.erase(it) : std::next(it);
}

}  // namespace eng

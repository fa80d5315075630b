// The UI module's frame work: lays out every canvas (scalers, fitters,
// layout groups, rect transforms, drawing order), answers "what element
// that catches touches lies under this point", and routes touches to
// the elements' pointer hooks (down, up, click, enter, exit, drag).
//
// Routing: the topmost element under the touch that catches touches (in
// drawing order; canvas groups that do not block and masks that hide are
// skipped) takes the pointer from everything beneath it, the world
// included. Press, release and click go to the nearest object, from that
// element up, with a component that takes presses; drags to the nearest
// one that takes drags. A drag that begins on another object than the
// press releases the press without a click (a list scrolls, its button
// does not fire). Raw touches stay readable through eng::Input.
#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Hooks.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class Canvas;
class Graphic;

class UISystem : public System {
public:
    // Pixels a touch moves before it counts as a drag.
    float dragThreshold = 10;

    void AfterRoutines(World& w) override;
    void Render(World& w) override { UpdateLayout(w); }
    // Hooks the input's "is the pointer over the UI" query to this system.
    void Attach(World& w);
    void UpdateLayout(World& w);
    // The topmost element that catches touches at the screen point, or null.
    Graphic* HitTest(Vec2 screen);
    // Every drawn element in drawing order, as of the last layout.
    const std::vector<Ref<Graphic>>& Graphics() const { return graphics_; }

private:
    // What one root canvas's last pass left: its graphics in walk order,
    // and the fingerprint of everything a pass reads and writes. A pass
    // that changed nothing lets the next ones skip while the fingerprint holds.
    struct CanvasPass {
        struct Entry {
            Ref<Graphic> graphic;
            int offset;         // drawing order within the canvas
            int sortingOrder;
        };
        std::vector<Entry> entries;
        int visited = 0;        // every graphic the pass numbered
        std::uint64_t fingerprint = 0;
        bool settled = false;
        int seenIn = 0;         // the update that last found this canvas
    };
    // Lays out one root canvas from `o`, or replays its settled pass.
    void LayCanvas(World& w, Object& o, Canvas& cv, int& counter);
    struct PointerState {
        Ref<Object> press, drag, hover;
        Vec2 pressPosition, last;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    void Route(World& w);
    std::vector<Ref<Graphic>> graphics_;
    std::unordered_map<const Canvas*, CanvasPass> passes_;
    int update_ = 0;
    std::map<int, PointerState> pointers_;
    bool attached_ = false;
};

// Which pointer roles a component takes (PointerRoles, or its overridden hooks).
unsigned PointerRolesOf(Component& c);
// The nearest object from `o` up (within its canvas) with a component taking `role`.
Object* FindPointerHandler(Object* o, unsigned role);

}  // namespace eng

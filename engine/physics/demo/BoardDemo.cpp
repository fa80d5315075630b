// A sample board for headless runs: a finger drags 2D pieces about, seen
// through a fixed orthographic view, and contacts are written to the log.
#include "engine/Engine.h"
#include "engine/physics/Physics2D.h"

namespace eng {

// Drags the piece under the first touch: the touch's start picks an object and notes its offset
// from the finger, moves apply that offset, and the end or cancel lets go. The state between
// frames is held_ and grab_, and grab_ means something only while held_ is set.
class BoardDemoDragger : public Component {
    ENG_COMPONENT(BoardDemoDragger)
public:
    Vec3 cameraPosition{0, 0, -10};
    float orthographicSize = 5;
    void Fields(FieldVisitor& v) override {
        v("cameraPosition", cameraPosition);
        v("orthographicSize", orthographicSize);
    }

    void OnFrame() override {
        Input& in = world().input();
        if (in.TouchCount() == 0) return;
        const Touch& t = in.GetTouch(0);
        ScreenCamera cam;
        cam.position = cameraPosition;
        cam.orthographicSize = orthographicSize;
        cam.screenSize = {static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight)};
        Ray ray = ScreenRay(cam, t.position);
        // Reaches the plane z = 0 because the view looks straight along +z: from camera z -10 and
        // near plane 0.3 the ray starts at -9.7 and travels 9.7.
        Vec3 onBoard = ray.GetPoint(-ray.origin.z);
        if (t.phase == TouchPhase::Began) {
            auto hit = world().GetSystem<Physics2D>().GetRayIntersection(ray, kInfinity, kAllLayers, QueryTriggers::Ignore);
            held_ = Ref<Object>(hit ? hit->object() : nullptr);
            // Keeps the piece from jumping to the finger, and preserves its z, since onBoard lies
            // at z = 0.
            if (Object* o = held_.get()) grab_ = o->transform().Position() - onBoard;
        } else if (t.phase == TouchPhase::Moved) {
            // A touch that began on empty board holds nothing, so its moves do nothing.
            if (Object* o = held_.get()) o->transform().SetPosition(onBoard + grab_);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            held_ = nullptr;
        }
    }

private:
    Ref<Object> held_;
    Vec3 grab_;
};
ENG_REGISTER_COMPONENT(BoardDemoDragger, Component);

class BoardDemoContactLog : public Component {
    ENG_COMPONENT(BoardDemoContactLog)
public:
    void OnContactEnter2D(const Contact2D& c) override { Say("entered", c); }
    void OnContactExit2D(const Contact2D& c) override { Say("left", c); }

private:
    void Say(const char* what, const Contact2D& c) {
        // A contact whose other object is null is logged as "?".
        log::Info("contact: {} {} {}", object().name, what, c.other ? c.other->name : std::string("?"));
    }
};
ENG_REGISTER_COMPONENT(BoardDemoContactLog, Component);

}  // namespace eng

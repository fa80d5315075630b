// A stand-in start scene's only component: it says it is alive once a
// second, so a headless run shows something in the log.
#include "engine/Engine.h"

namespace eng {

class DemoTicker : public Component {
    ENG_COMPONENT(DemoTicker)
public:
    std::string message = "tick";
    float period = 1.0f;
    void Fields(FieldVisitor& v) override {
        v("message", message);
        v("period", period);
    }
    void OnFirstFrame() override { StartRoutine(Tick()); }

private:
    Routine Tick() {
        for (int n = 1;; ++n) {
            log::Info("{} ({} s)", message, n - 1);
            co_await Seconds(period);
        }
    }
};

ENG_REGISTER_COMPONENT(DemoTicker, Component);

}  // namespace eng

#include "engine/core/Event.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

void AuthoredEvent::Invoke() const {
    // Copy: a call may rebind or destroy this event's owner.
    auto calls_ = calls;
    for (auto& call : calls_) {
        Component* c = call.target.get();
        if (!c) {
            log::Warn("event call \"{}\" skipped: its target is missing", call.method);
            continue;
        }
        if (!Registry::Call(*c, call.method, call.arg))
            log::Warn("event call skipped: {} has no method \"{}\"", c->TypeName(), call.method);
    }
}

}  // namespace eng

/*
 * Answers the start request through the reply queue and forwards visibility changes to the latest
 * callback given to Init.
 */
#include "services/LocalSocialSdk.h"

#include "engine/core/Log.h"

namespace svc {

void LocalSocialSdk::Init(std::function<void()> onInitialized, std::function<void(bool)> onVisibility) {
    onVisibility_ = std::move(onVisibility);
    // A repeated call drops its onInitialized, but after a failed start it tries again.
    if (initialized_ || starting_) return;
    const Reply r = script.init;
    if (r.outcome == Outcome::Never) return;
    starting_ = true;
    queue_.Post(
        [this, r, done = std::move(onInitialized)] {
            starting_ = false;
            initialized_ = r.outcome == Outcome::Done;
            if (done) done();
        },
        r.frames);
}

void LocalSocialSdk::ActivateApp() {
    ++activations;
    eng::log::Debug("social: app activation reported");
}

void LocalSocialSdk::NotifyVisibility(bool shown) {
    if (!onVisibility_) return;
    // Queued with a copy, so a later Init does not redirect it.
    queue_.Post([cb = onVisibility_, shown] { cb(shown); }, 0);
}

}  // namespace svc

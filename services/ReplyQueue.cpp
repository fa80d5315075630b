/*
 * Holds posted functions until both their frame and their unscaled time have come. Without a world
 * both clocks read zero.
 */
#include "services/ReplyQueue.h"

#include "engine/core/World.h"

namespace svc {

void ReplyQueue::Post(std::function<void()> fn, int frames, double realSeconds) {
    std::int64_t frame = world_ ? world_->time().frameCount : 0;
    double now = world_ ? world_->time().unscaledTime : 0;
    entries_.push_back({frame + (frames < 0 ? 0 : frames), now + realSeconds, std::move(fn)});
}

void ReplyQueue::Pump() {
    std::int64_t frame = world_ ? world_->time().frameCount : 0;
    double now = world_ ? world_->time().unscaledTime : 0;
    std::vector<std::function<void()>> due;
    std::vector<Entry> waiting;
    for (auto& e : entries_) {
        if (e.dueFrame <= frame && e.dueTime <= now)
            due.push_back(std::move(e.fn));
        else
            waiting.push_back(std::move(e));
    }
    // Replaced before the calls, so that answers posted by them are kept for a later pump.
    entries_ = std::move(waiting);
    for (auto& fn : due) fn();
}

std::string Mask(std::string_view secret) {
    if (secret.empty()) return "<none>";
    // "player-01" becomes "pl***", "guest" becomes "g***".
    size_t keep = secret.size() > 8 ? 2 : 1;
    return std::string(secret.substr(0, keep)) + "***";
}

}  // namespace svc

// The advertising stand-in: a rewarded video that loads after a short
// delay (or fails to), plays for a few seconds of real time on a screen of
// its own and pays, or is skipped (by script or by the screen's close
// button), or fails to show, as the script says. It logs each video's
// opening and its close, paid or not.
#pragma once
#include <vector>

#include "services/AdsService.h"
#include "services/ReplyQueue.h"

namespace svc {

class LocalAds final : public AdsService {
public:
    struct Script {
        Reply init;
        Reply load{30, Outcome::Done};  // about half a second at 60 frames
        // Done: watched to the end and paid; Cancelled: closed early; Faulted: fails to show.
        Reply show{1, Outcome::Done};
        double showSeconds = 3;
        int rewardAmount = 1;
    };
    Script script;
    bool initialized = false;
    int videosShown = 0;

    explicit LocalAds(ReplyQueue& queue) : queue_(queue) {}
    void Initialize(const std::string& appId, std::function<void()> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

private:
    ReplyQueue& queue_;
};

}  // namespace svc

#include "services/LocalAds.h"

#include "engine/core/Log.h"

namespace svc {

namespace {

class LocalRewardedAd final : public RewardedAd {
public:
    LocalRewardedAd(ReplyQueue& queue, LocalAds& ads) : queue_(queue), ads_(ads), life_(std::make_shared<bool>(true)) {}
    ~LocalRewardedAd() override { *life_ = false; }

    void Load() override {
        if (loading_ || loaded_) return;
        const Reply r = ads_.script.load;
        if (r.outcome == Outcome::Never) return;
        loading_ = true;
        Later(r.frames, 0, [this, r] {
            loading_ = false;
            if (r.outcome == Outcome::Done) {
                loaded_ = true;
                if (events.loaded) events.loaded();
            } else if (events.failedToLoad) {
                events.failedToLoad(r.outcome == Outcome::Cancelled ? "request cancelled" : "no fill");
            }
        });
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        const Reply r = ads_.script.show;
        if (!loaded_ || r.outcome == Outcome::Faulted) {
            Later(r.frames, 0, [this, wasLoaded = loaded_] {
                if (events.failedToShow) events.failedToShow(wasLoaded ? "video could not start" : "no video loaded");
            });
            loaded_ = false;
            return;
        }
        loaded_ = false;
        if (r.outcome == Outcome::Never) return;
        ++ads_.videosShown;
        Later(r.frames, 0, [this] { if (events.opening) events.opening(); });
        Later(r.frames, ads_.script.showSeconds, [this, r, amount = ads_.script.rewardAmount] {
            if (r.outcome == Outcome::Done && events.earnedReward) events.earnedReward(amount);
            if (events.closed) events.closed();
        });
    }

private:
    // Answers of an ad released meanwhile are dropped.
    template <class F> void Later(int frames, double seconds, F fn) {
        queue_.Post([alive = life_, fn = std::move(fn)]() mutable { if (*alive) fn(); }, frames, seconds);
    }

    ReplyQueue& queue_;
    LocalAds& ads_;
    std::shared_ptr<bool> life_;
    bool loading_ = false;
    bool loaded_ = false;
};

}  // namespace

void LocalAds::Initialize(const std::string& appId, std::function<void()> done) {
    if (appId.empty()) eng::log::Warn("ads: no application id set");
    const Reply r = script.init;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, done = std::move(done)] {
            initialized = r.outcome == Outcome::Done;
            if (done) done();
        },
        r.frames);
}

std::unique_ptr<RewardedAd> LocalAds::CreateRewardedAd(const std::string& unitId) {
    if (unitId.empty()) eng::log::Warn("ads: no rewarded-video unit id set");
    return std::make_unique<LocalRewardedAd>(queue_, *this);
}

}  // namespace svc

/*
 * Plays scripted rewarded videos without an ad network: the outcomes, delays and reward amount are
 * read from `LocalAds::script`. An ad goes through Load, Show, Open and Finish, and each step's
 * answer is posted to the shared ReplyQueue, so no notification fires inside the caller's own Load
 * or Show. Each ad refers back to the LocalAds that made it, so that object and the queue must
 * outlive it.
 */
#include "services/LocalAds.h"

#include "engine/core/Log.h"
#include "services/LocalVideoScreen.h"

namespace svc {

namespace {

class LocalRewardedAd final : public RewardedAd {
public:
    LocalRewardedAd(ReplyQueue& queue, LocalAds& ads) : queue_(queue), ads_(ads), life_(std::make_shared<bool>(true)) {}
    ~LocalRewardedAd() override {
        *life_ = false;
        CloseScreen();
    }

    void Load() override {
        if (loading_ || loaded_) return;
        const Reply r = ads_.script.load;
        // Leaves `loading_` false, so a later Load starts afresh with whatever the script says
        // then.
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
            // `loaded_` is captured before it is cleared below, so the error can tell a failed
            // start from a missing video.
            Later(r.frames, 0, [this, wasLoaded = loaded_] {
                if (events.failedToShow) events.failedToShow(wasLoaded ? "video could not start" : "no video loaded");
            });
            loaded_ = false;
            return;
        }
        loaded_ = false;
        if (r.outcome == Outcome::Never) return;
        // Counted when Show is accepted, before the delay that leads to Open.
        ++ads_.videosShown;
        Later(r.frames, 0, [this, paysAtEnd = r.outcome == Outcome::Done] { Open(paysAtEnd); });
    }

private:
    void Open(bool paysAtEnd) {
        const double seconds = ads_.script.showSeconds;
        showing_ = true;
        const int view = ++views_;
        eng::log::Info("ads stand-in: video opens, {} s", seconds);
        if (events.opening) events.opening();
        // Skipping comes back through the queue like every other answer.
        auto* screen = LocalVideoScreen::Open(seconds, [this, alive = life_] {
            // Finish destroys the screen this callback belongs to, so it runs from the queue and
            // not from inside the callback.
            queue_.Post([this, alive] { if (*alive) Finish(false); }, 0);
        });
        screen_ = eng::Ref<eng::Object>(screen ? &screen->object() : nullptr);
        // The view number stops an old timer from ending a newer view: if view 1 is skipped and
        // view 2 opens, timer 1 finds 1 != 2 and does nothing.
        Later(0, seconds, [this, view, paysAtEnd] {
            if (view == views_) Finish(paysAtEnd);
        });
    }

    // Ends the view once, paid or not: at most one reward per show.
    void Finish(bool paid) {
        // A skip and the timer can both arrive for one view; the first clears `showing_` and the
        // second stops here.
        if (!showing_) return;
        showing_ = false;
        CloseScreen();
        eng::log::Info("ads stand-in: video closed {}", paid ? "at its end, reward paid" : "before its end, nothing paid");
        const int amount = ads_.script.rewardAmount;
        if (paid && events.earnedReward) events.earnedReward(amount);
        if (events.closed) events.closed();
    }

    void CloseScreen() {
        if (eng::Object* o = screen_.get()) eng::Destroy(o);
        screen_ = {};
    }

    // Answers of an ad released meanwhile are dropped.
    template <class F> void Later(int frames, double seconds, F fn) {
        queue_.Post([alive = life_, fn = std::move(fn)]() mutable { if (*alive) fn(); }, frames, seconds);
    }

    ReplyQueue& queue_;
    LocalAds& ads_;
    std::shared_ptr<bool> life_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    int views_ = 0;
    eng::Ref<eng::Object> screen_;
};

}  // namespace

void LocalAds::Initialize(const std::string& appId, std::function<void()> done) {
    if (appId.empty()) eng::log::Warn("ads: no application id set");
    const Reply r = script.init;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, done = std::move(done)] {
            // `done` is called after a failed start too; only `initialized` tells the two apart.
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

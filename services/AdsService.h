// The advertising SDK as the game uses it: one initialisation with the
// application id, and rewarded videos per ad-unit id that load, show and
// report through six notifications.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace svc {

class RewardedAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void(const std::string& error)> failedToShow;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void(int amount)> earnedReward;
    };
    Events events;

    virtual ~RewardedAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Showing uses the loaded video up; a later view needs a new ad.
    virtual void Show() = 0;
};

class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void Initialize(const std::string& appId, std::function<void()> done) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace svc

// The platform services of one world: the reply queue, pumped once a frame
// after the routines, and the SDK behind each service (the local stand-ins
// unless another implementation is set).
#pragma once
#include <memory>

#include "engine/core/World.h"
#include "services/AdsService.h"
#include "services/CloudService.h"
#include "services/GameServicesClient.h"
#include "services/ReplyQueue.h"
#include "services/SocialSdk.h"

namespace svc {

class LocalAds;
class LocalCloud;
class LocalGameServices;
class LocalSocialSdk;

class ServiceHub final : public eng::System {
public:
    static ServiceHub& Of(eng::World& world);

    ReplyQueue& queue() { return queue_; }
    CloudService& cloud();
    AdsService& ads();
    GameServicesClient& gameServices();
    SocialSdk& social();

    void SetCloud(std::unique_ptr<CloudService> s) { cloud_ = std::move(s); }
    void SetAds(std::unique_ptr<AdsService> s) { ads_ = std::move(s); }
    void SetGameServices(std::unique_ptr<GameServicesClient> s) { gameServices_ = std::move(s); }
    void SetSocial(std::unique_ptr<SocialSdk> s) { social_ = std::move(s); }

    // The stand-ins, for scripting; null when another implementation serves.
    LocalCloud* localCloud();
    LocalAds* localAds();
    LocalGameServices* localGameServices();
    LocalSocialSdk* localSocial();

    void AfterRoutines(eng::World&) override { queue_.Pump(); }

private:
    eng::World* world_ = nullptr;
    ReplyQueue queue_;
    std::unique_ptr<CloudService> cloud_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<GameServicesClient> gameServices_;
    std::unique_ptr<SocialSdk> social_;
};

// What the window backend calls when the game's window is hidden or shown.
void NotifyWindowVisibility(eng::World& world, bool shown);

}  // namespace svc

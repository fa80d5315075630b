#include "services/ServiceHub.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "services/LocalAds.h"
#include "services/LocalCloud.h"
#include "services/LocalGameServices.h"
#include "services/LocalSocialSdk.h"

namespace svc {

ServiceHub& ServiceHub::Of(eng::World& world) {
    ServiceHub& hub = world.GetSystem<ServiceHub>();
    // Only the first call for a world binds it; the queue needs it for its frame count and clock.
    if (!hub.world_) {
        hub.world_ = &world;
        hub.queue_.Bind(&world);
    }
    return hub;
}

CloudService& ServiceHub::cloud() {
    if (!cloud_) {
        auto& settings = world_->settings();
        auto local = std::make_unique<LocalCloud>(queue_, world_->platform().DataFolder(),
                                                  settings.GetString("cloudDatabaseUrl"));
        eng::World* world = world_;
        // Asked anew at each call, so a connection lost later is noticed, whereas the settings
        // below are read once, at creation.
        local->reachable = [world] { return world->platform().internetReachable; };
        local->unavailable = settings.GetBool("cloudStandInUnavailable");
        int rounds = settings.GetInt("cloudStandInHashIterations", LocalCloud::kDefaultHashIterations);
        // A count of 0 or of 10,000,001 falls back to the default of 20000.
        if (rounds < 1 || rounds > 10'000'000) {
            eng::log::Warn("settings: cloudStandInHashIterations {} out of range; using {}", rounds,
                           LocalCloud::kDefaultHashIterations);
            rounds = LocalCloud::kDefaultHashIterations;
        }
        local->hashIterations = rounds;
        cloud_ = std::move(local);
    }
    return *cloud_;
}

AdsService& ServiceHub::ads() {
    if (!ads_) ads_ = std::make_unique<LocalAds>(queue_);
    return *ads_;
}

GameServicesClient& ServiceHub::gameServices() {
    if (!gameServices_) {
        auto& settings = world_->settings();
        auto local = std::make_unique<LocalGameServices>(queue_, world_->platform().DataFolder(),
                                                         settings.GetString("gameServicesLocalUser"));
        float delay = settings.GetFloat("gameServicesStandInSignInDelay");
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(delay >= 0 && delay <= 3600)) {
            eng::log::Warn("settings: gameServicesStandInSignInDelay {} out of range; no delay", delay);
            delay = 0;
        }
        local->signInDelaySeconds = delay;
        local->refuseSignIn = settings.GetBool("gameServicesStandInRefuseSignIn");
        gameServices_ = std::move(local);
    }
    return *gameServices_;
}

SocialSdk& ServiceHub::social() {
    if (!social_) social_ = std::make_unique<LocalSocialSdk>(queue_);
    return *social_;
}

LocalCloud* ServiceHub::localCloud() { return dynamic_cast<LocalCloud*>(&cloud()); }
LocalAds* ServiceHub::localAds() { return dynamic_cast<LocalAds*>(&ads()); }
LocalGameServices* ServiceHub::localGameServices() { return dynamic_cast<LocalGameServices*>(&gameServices()); }
LocalSocialSdk* ServiceHub::localSocial() { return dynamic_cast<LocalSocialSdk*>(&social()); }

void NotifyWindowVisibility(eng::World& world, bool shown) {
    if (auto* s = ServiceHub::Of(world).localSocial()) s->NotifyVisibility(shown);
}

}  // namespace svc

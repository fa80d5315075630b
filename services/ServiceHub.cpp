#include "services/ServiceHub.h"

#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "services/LocalAds.h"
#include "services/LocalCloud.h"
#include "services/LocalGameServices.h"
#include "services/LocalSocialSdk.h"

namespace svc {

ServiceHub& ServiceHub::Of(eng::World& world) {
    ServiceHub& hub = world.GetSystem<ServiceHub>();
    if (!hub.world_) {
        hub.world_ = &world;
        hub.queue_.Bind(&world);
    }
    return hub;
}

CloudService& ServiceHub::cloud() {
    if (!cloud_)
        cloud_ = std::make_unique<LocalCloud>(queue_, world_->platform().DataFolder(),
                                              world_->settings().GetString("cloudDatabaseUrl"));
    return *cloud_;
}

AdsService& ServiceHub::ads() {
    if (!ads_) ads_ = std::make_unique<LocalAds>(queue_);
    return *ads_;
}

GameServicesClient& ServiceHub::gameServices() {
    if (!gameServices_)
        gameServices_ = std::make_unique<LocalGameServices>(queue_, world_->platform().DataFolder(),
                                                            world_->settings().GetString("gameServicesLocalUser"));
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

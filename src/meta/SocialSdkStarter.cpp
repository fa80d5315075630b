/*
 * Brings the social SDK up or, when it is already up, only reports the app as active. Init passes
 * two free functions as callbacks; they look up the current world when called instead of holding
 * the starter, and do nothing without one.
 */
#include "meta/SocialSdkStarter.h"

#include "services/ServiceHub.h"

SocialSdkStarter* SocialSdkStarter::instance = nullptr;

ENG_REGISTER_COMPONENT(SocialSdkStarter, eng::Component).Method("Init", &SocialSdkStarter::Init);

namespace {

// The callbacks outlive the starter, which goes with the start scene.
void OnInitialized() {
    auto* world = eng::World::TryCurrent();
    if (!world) return;
    auto& sdk = svc::ServiceHub::Of(*world).social();
    // Being called back does not prove success, so the SDK is asked first.
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        eng::log::Debug("social: the SDK failed to initialise");
}

void OnVisibility(bool shown) {
    if (auto* world = eng::World::TryCurrent()) world->time().timeScale = shown ? 1.0f : 0.0f;
}

}  // namespace

void SocialSdkStarter::OnCreate() {
    if (!instance) instance = this;
}

void SocialSdkStarter::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SocialSdkStarter::Init() {
    auto& sdk = svc::ServiceHub::Of(world()).social();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init(OnInitialized, OnVisibility);
}

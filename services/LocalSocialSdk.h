// The social-network stand-in: starts after the scripted delay (or fails
// to), counts activations, and passes window visibility changes on to the
// game's visibility callback.
#pragma once
#include "services/ReplyQueue.h"
#include "services/SocialSdk.h"

namespace svc {

class LocalSocialSdk final : public SocialSdk {
public:
    struct Script {
        Reply init;
    };
    Script script;
    int activations = 0;

    explicit LocalSocialSdk(ReplyQueue& queue) : queue_(queue) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized, std::function<void(bool shown)> onVisibility) override;
    void ActivateApp() override;
    // The window backend calls this when the window is hidden or shown again.
    void NotifyVisibility(bool shown);

private:
    ReplyQueue& queue_;
    bool initialized_ = false;
    bool starting_ = false;
    std::function<void(bool)> onVisibility_;
};

}  // namespace svc

// The social-network SDK as the game uses it: one start with an
// initialisation callback and a visibility callback (the SDK's own screens
// hide the game), and an app-activation report.
#pragma once
#include <functional>

namespace svc {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitialized, std::function<void(bool shown)> onVisibility) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace svc

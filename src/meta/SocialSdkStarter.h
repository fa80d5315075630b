// Starts the social-network SDK once at start-up; while the SDK hides the
// game the time scale is 0.
#pragma once
#include "engine/Engine.h"

class SocialSdkStarter : public eng::Component {
    ENG_COMPONENT(SocialSdkStarter)
public:
    static SocialSdkStarter* instance;

    void Init();

    void OnCreate() override;
    void OnDestroy() override;
};

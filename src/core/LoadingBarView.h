// A screen that shows the stepped loading bar: the title in the Title flow,
// the loading screen in the Stage flow.
#pragma once
#include <string>

#include "core/GameTypes.h"
#include "engine/Engine.h"

class LoadingBarView {
public:
    virtual ~LoadingBarView() = default;
    virtual EGameFlow LoadingBarFlow() const = 0;
    virtual void SetLoadingBar(float process) = 0;
    virtual void SetLoadingText(const std::string& text) = 0;
    virtual void SetLoadingHandle(bool set) = 0;
};

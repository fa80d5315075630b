// A panel of a mini-game's on-screen control buttons, disabled while one of
// its dialogues plays.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Selectable.h"

class UIControlUI : public eng::Component {
    ENG_COMPONENT(UIControlUI)
public:
    std::vector<eng::Ref<eng::Selectable>> uiTotalBtn;

    void OnCreate() override;
    void SetControlUIBtn(bool set);
};

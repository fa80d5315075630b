// The gallery screen: the HUD's gallery layout, the rewarded-video panel,
// the page scroll view brought to the top on every showing, and the two
// title texts sized for the language.
#pragma once
#include "engine/Engine.h"
#include "ui/RewardVideoPanel.h"

class GalleryUI : public eng::Component {
    ENG_COMPONENT(GalleryUI)
public:
    RewardVideoPanel videoPanel;
    eng::Ref<eng::Object> uiScrollRects;
    eng::Ref<eng::Object> title2, title6;

    void Fields(eng::FieldVisitor& v) override {
        videoPanel.Fields(v);
        v("uiScrollRects", uiScrollRects);
        v("title2", title2);
        v("title6", title6);
    }
    void OnCreate() override;
    void OnEnable() override { StartRoutine(TopAndTitles()); }
    void OnPhysicsStep() override { videoPanel.Step(); }
    void ADBtnClick();

private:
    eng::Routine TopAndTitles();
};

// A tap target of a mini-game: four authored events raised by the mini-game
// camera, each followed by an optional click sound.
#pragma once
#include "core/SoundManager.h"
#include "engine/Engine.h"

class ClickObject : public eng::Component {
    ENG_COMPONENT(ClickObject)
public:
    bool click = false;
    bool IsClickSound = true;
    SoundPack clickSound;
    eng::AuthoredEvent clickEvent, pressEvent, releaseEvent, overEvent;

    void Fields(eng::FieldVisitor& v) override {
        v("click", click);
        v("IsClickSound", IsClickSound);
        v("clickSound", clickSound);
        v("clickEvent", clickEvent);
        v("pressEvent", pressEvent);
        v("releaseEvent", releaseEvent);
        v("overEvent", overEvent);
    }

    void OnCreate() override;
    void OnPress();
    void OnOver();
    void OnRelease();
    void OnClick();

private:
    void PlayClickSound();
    eng::Ref<eng::AudioSource> source_;
};

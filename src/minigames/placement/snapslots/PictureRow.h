// The picture row: pictures sit on slots in a row; a held picture follows
// the finger sideways only, easing toward it, and trades slots at once with
// every picture whose slot it passes; released, it lands on its last slot.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/DragObject.h"

class PictureSlotCheck;

class PictureDisCheck : public eng::Component {
    ENG_COMPONENT(PictureDisCheck)
public:
    // The eased target lies this far right of the finger (the art hangs left of the picture's pivot).
    static constexpr float kFingerLead = 3.8f;
    static constexpr float kEaseRate = 2;
    static constexpr float kHeldScale = 1.1f;

    eng::Vec3 originPos;
    eng::Vec3 nowPos;
    eng::Ref<DragObject> drag;
    eng::Ref<PictureDisCheck> obj;
    float deltaPos = 0;
    int pictureNumber = 0;
    eng::Ref<PictureSlotCheck> originSlot;
    eng::Ref<PictureSlotCheck> nowSlot;
    std::vector<eng::Ref<eng::SpriteRenderer>> renderers;
    int originOrder = 0;
    int orderNum = 0;
    bool clearCheck = false;
    eng::Vec3 inputPos;
    SoundPack pictureSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("pictureNumber", pictureNumber);
        v("originSlot", originSlot);
        v("renderers", renderers);
        v("originOrder", originOrder);
        v("pictureSound", pictureSound);
    }

    void OnCreate() override;
    void OnFrame() override;
    void ResetValue();
    void SoundOn();
    // The picture's sprite and its extra renderers take `order`.
    void SetOrder(int order);
    bool Held() const { return drag && drag->GetDragging(); }

private:
    void Rest();
    void FollowFinger();
    void SetScale(float s);
    eng::Ref<eng::AudioSource> source_;
};

class PictureSlotCheck : public eng::Component {
    ENG_COMPONENT(PictureSlotCheck)
public:
    static constexpr float kSwapReach = 0.3f;

    eng::Ref<PictureSlotCheck> obj;
    eng::Ref<PictureDisCheck> originPicture;
    eng::Ref<PictureDisCheck> nowPicture;
    std::vector<eng::Ref<PictureDisCheck>> pictureCheck;
    int clearNumber = 0;
    int slotOrder = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("originPicture", originPicture);
        v("pictureCheck", pictureCheck);
        v("clearNumber", clearNumber);
        v("slotOrder", slotOrder);
    }

    void OnCreate() override;
    void OnFrame() override;
    void ResetValue();

private:
    void TakeHeld(PictureDisCheck& held);
};

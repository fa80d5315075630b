// Numbered pieces and numbered slots of the answer boards: a resting piece
// within a slot's reach settles into it, swaps with its occupant or goes
// back; each slot reports whether it holds the number it wants. Pieces and
// slots compare local positions, so their parents must share one frame.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/DragObject.h"

class SnapAndDragPos;

class SnapAndDragObj : public eng::Component {
    ENG_COMPONENT(SnapAndDragObj)
public:
    int dragType = 0;
    eng::Ref<eng::Object> posGameObj;
    eng::Ref<DragObject> drag;
    eng::Ref<SnapAndDragObj> dragObj;
    eng::Vec3 originPos;
    eng::Vec3 nowPos;
    std::vector<eng::Ref<SnapAndDragPos>> snapPos;
    bool soundCheck = false;
    int originOrderSet = 0;
    int orderSet = 0;
    bool slotDropCheck = false;
    bool lostPos = false;
    SoundPack objSound;
    int objNumber = 0;
    float offset = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("dragType", dragType);
        v("posGameObj", posGameObj);
        v("orderSet", orderSet);
        v("objSound", objSound);
        v("objNumber", objNumber);
        v("offset", offset);
    }

    void Init();
    void ResetValue();
    void SoundOn();
    void OnFrame() override;

private:
    void Settle();
    // Claims or swaps into `slot`; false when the piece must go elsewhere.
    bool SettleInto(SnapAndDragPos& slot);
    void SetOrder(int order);
    eng::Ref<eng::AudioSource> source_;
};

class SnapAndDragPos : public eng::Component {
    ENG_COMPONENT(SnapAndDragPos)
public:
    eng::Ref<eng::Object> dragGameObj;
    int clearNumber = 0;
    float offset = 0;
    std::vector<eng::Ref<SnapAndDragObj>> objs;
    eng::Ref<SnapAndDragObj> nowObj;
    int nowNumber = -1;
    bool clearCheck = false;
    bool disCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("dragGameObj", dragGameObj);
        v("clearNumber", clearNumber);
        v("offset", offset);
    }

    void Init();
    void ResetValue();
    void OnFrame() override;

private:
    bool inited_ = false;
};

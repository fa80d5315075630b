// The key binder board: numbered keys taken from endless supplies are hung
// on binders; the board clears itself once every binder holds its numbers.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/SnapObject.h"

class KeyBinder : public eng::Component {
    ENG_COMPONENT(KeyBinder)
public:
    std::vector<int> correctKeyList;
    std::vector<int> keyList;
    bool IsCorrect = false;
    std::vector<eng::Ref<SnapObject>> SnapObjects;
    SoundPack keySound;

    void Fields(eng::FieldVisitor& v) override {
        v("correctKeyList", correctKeyList);
        v("keySound", keySound);
    }
    void OnCreate() override;
    void ResetBinder();
    bool IsInKey(int number) const;
    void AddNumber(int number);
    void DelNumber(int number);
    void CheckCorrect();
    void SoundOn();

private:
    eng::Ref<eng::AudioSource> source_;
};

class GameKey;

class KeyMaker : public eng::Component {
    ENG_COMPONENT(KeyMaker)
public:
    eng::Ref<eng::Object> objGameKey;

    void Fields(eng::FieldVisitor& v) override { v("objGameKey", objGameKey); }
    // A copy of the template at `pos` under `parent`, showing `image` and numbered `number`.
    GameKey* MakeKey(const std::string& image, int number, eng::Vec3 pos, eng::Object* parent);
};

class GameKey : public eng::Component {
    ENG_COMPONENT(GameKey)
public:
    int keyNumber = 0;
    eng::Ref<SnapObject> snapObject;
    bool Use = false;
    std::string keyImage;
    eng::Ref<KeyBinder> SnapKeyBinder;
    bool ChangeScale = false;
    eng::Vec3 toScale{1, 1, 1};
    eng::Vec3 originScale{1, 1, 1};

    void Fields(eng::FieldVisitor& v) override {
        v("keyNumber", keyNumber);
        v("ChangeScale", ChangeScale);
        v("toScale", toScale);
    }
    void OnCreate() override;
    void SetKeyInfo(const std::string& image, int number);
    void ResetKey();
    // Bound to the key's press and release in the scene.
    void PressEvent();
    void EndEvent();

private:
    // The slot (a fixed snap piece) of the first touching own collider whose slot's SnapEnable is `enabled`.
    SnapObject* TouchedSlot(bool enabled) const;
    void MakeAtSupply();
};

class Mini_KeyBinding : public MiniGame {
    ENG_COMPONENT(Mini_KeyBinding)
public:
    std::vector<eng::Ref<KeyBinder>> KeyBinders;

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override { ResetOnDisable(false); }
    void OnPhysicsStep() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};

// The hexagon way board: the player marks tiles Open or X with a two-button
// tool; once exactly the hidden way is Open, a token walks it from the start
// tile to the end tile and the board clears.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "minigames/framework/MiniGame.h"

// Declared ahead because HexaBlock holds references to both, while the board in turn holds the
// blocks.
class Mini_HexaWay;
class HexaSelectValue;

// One state per tile, so a tile can't be Open and crossed out at once.
ENG_ENUM(EBlockState, None = 0, XMark = 1, Open = 2)

class HexaBlock : public eng::Component {
    ENG_COMPONENT(HexaBlock)
public:
    // The hidden solution, tile by tile. It is separate from HexaTracking::blockList, which gives
    // only the walking order, so the two have to describe the same way.
    bool CorrectWay = false;
    // Init expects exactly one start tile and one end tile on a board.
    bool StartBlock = false;
    bool EndBlock = false;
    // objNormal stays visible in every state; the other two are shown on top of it according to
    // currentState.
    eng::Ref<eng::Object> objNormal, objXMark, objOpen;
    EBlockState currentState = EBlockState::None;
    // Both references are set by Mini_HexaWay::Init and are not among the visited fields.
    eng::Ref<HexaSelectValue> SelectValue;
    eng::Ref<Mini_HexaWay> HexaBase;
    SoundPack HexaSound;

    void Fields(eng::FieldVisitor& v) override {
        v("CorrectWay", CorrectWay);
        v("StartBlock", StartBlock);
        v("EndBlock", EndBlock);
        v("objNormal", objNormal);
        v("objXMark", objXMark);
        v("objOpen", objOpen);
        v("currentState", currentState);
        v("HexaSound", HexaSound);
    }
    void OnCreate() override;
    void ClickBlock();
    // Open tiles must be on the way; None and X tiles must not.
    bool CheckCorrect() const { return (currentState == EBlockState::Open) == CorrectWay; }
    void UpdateState();
    void ResetBlock();

private:
    eng::AudioSource* source_ = nullptr;
};

class SelectValueBt : public eng::Component {
    ENG_COMPONENT(SelectValueBt)
public:
    eng::Ref<eng::Object> objOn, objOff;
    void Fields(eng::FieldVisitor& v) override {
        v("objOn", objOn);
        v("objOff", objOff);
    }
    void TurnOn() { Show(true); }
    void TurnOff() { Show(false); }

private:
    void Show(bool on);
};

class HexaSelectValue : public eng::Component {
    ENG_COMPONENT(HexaSelectValue)
public:
    // True means clicks mark Open, false means they mark X.
    bool IsOpenSelect = true;
    eng::Ref<SelectValueBt> XMakrBt, OpenBt;
    eng::Ref<eng::Object> objSelectMark;

    void Fields(eng::FieldVisitor& v) override {
        v("IsOpenSelect", IsOpenSelect);
        v("XMakrBt", XMakrBt);
        v("OpenBt", OpenBt);
        v("objSelectMark", objSelectMark);
    }
    void OnCreate() override { ResetValue(); }
    void OpenClick();
    void XMarkClick();
    void SetSelectMark(eng::Vec3 pos);
    void ResetValue();
    void SelectValueBtUpdate();
};

class HexaTracking : public eng::Component {
    ENG_COMPONENT(HexaTracking)
public:
    // Tiles in the order the token visits them; Init checks that no entry is empty.
    std::vector<eng::Ref<HexaBlock>> blockList;
    // True while the token walks; OnPhysicsStep returns at once otherwise.
    bool StartMove = false;
    // World position of the tile being approached, and the unit direction towards it.
    eng::Vec3 targetPos, moveDir;
    float moveSpeed = 1;
    eng::Ref<Mini_HexaWay> HexaBase;
    // Number of tiles already picked as targets, and so also the index of the next one.
    int count = 0;
    // Number of tiles to walk, which may be less than the length of blockList but not more.
    int maxCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("blockList", blockList);
        v("moveSpeed", moveSpeed);
        v("maxCount", maxCount);
    }
    void SetStartPos();
    void OnPhysicsStep() override;
};

class Mini_HexaWay : public MiniGame {
    ENG_COMPONENT(Mini_HexaWay)
public:
    eng::Ref<HexaSelectValue> SelectValue;
    std::vector<eng::Ref<HexaBlock>> hexaBlocks;
    eng::Ref<eng::Object> objPlayer, objEndBlock;
    // False from the moment the way is right until the next reset.
    bool IsCanPlaying = true;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("SelectValue", SelectValue);
        v("objPlayer", objPlayer);
        v("objEndBlock", objEndBlock);
    }
    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void CheckWayClear();
};

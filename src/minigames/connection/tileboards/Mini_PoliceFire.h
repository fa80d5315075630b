// The track-laying boards: three boards shown in turn; track pieces of six
// shapes are dragged onto free cells. Once every piece has been placed, a
// board counts the cells whose shape has both its neighbours occupied and
// is solved when that count is its target. All three solved clears it.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

class BlockCollisionCheck;

// The cells a shape needs occupied, as list positions on a board `width` cells wide.
struct TrackNeeds {
    int a, b;
};
// False for a shape outside 1 to 6.
bool TrackNeighbours(int shape, int cell, int width, TrackNeeds& out);
// How many cells of `shapes` (1 to 6 a shape, else none) have both needed
// neighbours within the list and in `occupied`. Row ends do not bound them.
int CountConnected(const std::vector<int>& shapes, const std::vector<bool>& occupied, int width);

class BlockClickCheck : public eng::Component {
    ENG_COMPONENT(BlockClickCheck)
public:
    eng::Ref<DragObject> drag;
    eng::Vec3 originPos;
    bool slotDropCheck = false;
    int count = 0;
    eng::Vec3 nowPos;
    std::vector<eng::Ref<BlockCollisionCheck>> blockPlace;
    eng::Ref<eng::Object> board;
    int blockNum = 0;
    SoundPack blockSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("board", board);
        v("blockNum", blockNum);
        v("blockSound", blockSound);
    }
    void OnFrame() override;
    void ResetValue();
    void SoundOn();
    void MoveTo(eng::Vec3 p) { transform().SetPosition(p); }
    void GoHome();

private:
    void SetOrder(int order);
    bool ready_ = false;
    eng::AudioSource* source_ = nullptr;
};

class BlockCollisionCheck : public eng::Component {
    ENG_COMPONENT(BlockCollisionCheck)
public:
    eng::Ref<BlockClickCheck> nowBlock;
    std::vector<eng::Ref<BlockClickCheck>> blockCheck;
    int originNum = 0;
    int nowNumber = 0;
    bool IsCheck = false;
    bool disCheck = false;
    bool clearCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("blockCheck", blockCheck);
        v("originNum", originNum);
    }
    bool Fixed() const { return originNum == kPrefilled || originNum == kBlocked; }
    void OnFrame() override;
    void ResetValue();

    static constexpr int kPrefilled = 7;
    static constexpr int kBlocked = -1;
};

class BlockCountCheck : public eng::Component {
    ENG_COMPONENT(BlockCountCheck)
public:
    std::vector<std::string> sprites;
    eng::Ref<eng::SpriteRenderer> frameRenderer;
    std::vector<eng::Ref<BlockClickCheck>> block;
    int originCount = 0;
    int nowCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("sprites", sprites);
        v("frameRenderer", frameRenderer);
        v("block", block);
    }
    void OnFrame() override;
    void ResetValue();

private:
    void Show(int n);
};

class PoliceFireStageSet : public eng::Component {
    ENG_COMPONENT(PoliceFireStageSet)
public:
    bool gameClear = false;
    std::vector<eng::Ref<BlockCountCheck>> frameList;
    std::vector<eng::Ref<BlockCollisionCheck>> tileList;
    std::vector<eng::Ref<BlockClickCheck>> blockList;
    bool tileCheck = false;
    int clearCount = 0;
    int blockOffset = 1;
    int allBlockCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("blockList", blockList);
        v("blockOffset", blockOffset);
        v("allBlockCount", allBlockCount);
    }
    void Init();
    void OnFrame() override;
    void ResetVaule();
    void CheckTileSnapCount();
};

class Mini_PoliceFire : public MiniGame {
    ENG_COMPONENT(Mini_PoliceFire)
public:
    std::vector<eng::Ref<PoliceFireStageSet>> policeStage;
    std::vector<bool> checkClear;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("policeStage", policeStage);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void OnEnable() override;
    void OnFrame() override;
    void Init();
    void ResetMiniGame() override;
    void StageMoveCheck();
    void CheckGameClear() override;
};

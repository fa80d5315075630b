// The rope grid board: stages played in order, each a grid of posts on which
// the player draws ropes from drag posts (rules in RopeRules.h). The pieces
// here own the posts and show the rules' state on their sprites.
#pragma once
#include <string>
#include <vector>

#include "engine/grid/GridLayout.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/connection/linkgrids/RopeRules.h"
#include "minigames/framework/MiniGame.h"

class Mini_Rope;
class RopeGrid;
class RopeStage;

// One rope sprite on the cell between two posts.
class LinkRope : public eng::Component {
    ENG_COMPONENT(LinkRope)
public:
    RopeCell key;
    eng::Ref<eng::SpriteRenderer> image;
};

class LinkGrid : public eng::Component {
    ENG_COMPONENT(LinkGrid)
public:
    eng::Ref<eng::GridLayout> stageGrid;
    std::vector<eng::Ref<LinkRope>> linkRopes;
    std::vector<std::string> linkImage;  // the rope picture per colour

    void Fields(eng::FieldVisitor& v) override {
        v("stageGrid", stageGrid);
        v("linkImage", linkImage);
    }
    // Collects the sprites below it and gives each its cell.
    void SetUp();
    // Shows (with the picture of `colour`) or hides the sprite on `cell`.
    void SetLink(RopeCell cell, bool set, int colour);
    bool IsOn(RopeCell cell) const;
    void ResetLinkGrid();
};

// One authored layout node, copied into the post on its cell.
class RopeBridge : public eng::Component {
    ENG_COMPONENT(RopeBridge)
public:
    RopeLayout layout;
    RopeCell key;

    void Fields(eng::FieldVisitor& v) override {
        v("DragPoint", layout.DragPoint);
        v("linkImage", layout.linkImage);
        v("verticalImage", layout.verticalImage);
        v("horizonImage", layout.horizonImage);
        v("VerticalLink", layout.VerticalLink);
        v("HorizonLink", layout.HorizonLink);
        v("BothLink", layout.BothLink);
        v("Empty", layout.Empty);
        v("StartPoint", layout.StartPoint);
        v("EndPoint", layout.EndPoint);
        v("openWay", layout.openWay);
    }
};

class RopeLevel : public eng::Component {
    ENG_COMPONENT(RopeLevel)
public:
    eng::Ref<eng::GridLayout> stageGrid;
    std::vector<eng::Ref<RopeBridge>> ropeBridges;

    void Fields(eng::FieldVisitor& v) override { v("stageGrid", stageGrid); }
    void SetUp();
};

// One post: its click events forward to the grid.
class RopeBlock : public eng::Component {
    ENG_COMPONENT(RopeBlock)
public:
    RopePost post;
    eng::Ref<eng::Object> objConnect, objPushBack;
    eng::Ref<RopeGrid> ropeGrid;

    void Fields(eng::FieldVisitor& v) override {
        v("objConnect", objConnect);
        v("objPushBack", objPushBack);
    }
    void PressBlock();
    void OverBlock();
    void ReleaseBlock();
};

class RopeGrid : public eng::Component {
    ENG_COMPONENT(RopeGrid)
public:
    eng::Ref<eng::GridLayout> stageGrid;
    std::vector<eng::Ref<RopeBlock>> ropeBlocks;
    eng::Ref<LinkGrid> linkGrid;
    eng::Ref<RopeLevel> ropeLevel;
    std::vector<std::string> connectImage;  // four corner pictures per colour
    RopeField field;

    void Fields(eng::FieldVisitor& v) override {
        v("stageGrid", stageGrid);
        v("linkGrid", linkGrid);
        v("ropeLevel", ropeLevel);
        v("connectImage", connectImage);
    }
    void OnFirstFrame() override { SetUp(); }
    // Maps the posts and rope sprites by cell and copies the layout; runs once.
    void SetUp();
    void SyncLevel();
    void PressBlock(RopeBlock& block);
    void SelectRopeBlock(RopeBlock& block);
    void ReleaseBlock(RopeBlock& block);
    void ResetRopeGrid();
    // The load check's part: problems are appended to `problems`.
    void Check(std::vector<std::string>& problems) const;

private:
    // Shows the rules' state: highlights, corner pieces and rope sprites.
    void Show();
    bool setUp_ = false;
};

class RopeStage : public eng::Component {
    ENG_COMPONENT(RopeStage)
public:
    eng::Ref<RopeGrid> ropeGrid;
    eng::Ref<Mini_Rope> ropeBase;

    void Fields(eng::FieldVisitor& v) override {
        v("ropeGrid", ropeGrid);
        v("ropeBase", ropeBase);
    }
    void StageClear();
    void ResetStage();
};

class Mini_Rope : public MiniGame {
    ENG_COMPONENT(Mini_Rope)
public:
    std::vector<eng::Ref<RopeStage>> ropeStages;
    eng::Ref<RopeStage> currentRopeStage;
    int currentLevel = 0;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("ropeStages", ropeStages);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ChangeNextLevel();
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void ShowStage(size_t index);
};

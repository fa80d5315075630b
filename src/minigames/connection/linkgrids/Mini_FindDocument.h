// The document link board: numbered documents on a grid of cells; tapping
// two consecutive numbers searches a path of at most three straight legs
// through passable cells, draws it briefly and releases the facing halves.
// A document with both halves gone is passable; all passable clears.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/fx/Lines.h"
#include "engine/fx/SortingGroup.h"
#include "engine/fx/TextMesh.h"
#include "engine/grid/GridLayout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/connection/linkgrids/DocumentPath.h"
#include "minigames/framework/MiniGame.h"

class GameGrid;
class Mini_FindDocument;

class DocumentBlock : public eng::Component {
    ENG_COMPONENT(DocumentBlock)
public:
    // This number, value and the two half flags below are absent from Fields, so they are run-time
    // state; the number set up in the scene sits on GridBlock instead.
    int numberKey = 0;
    std::string value;
    eng::Ref<eng::Object> objSelectMark, objLeft, objRight;
    std::vector<eng::Ref<eng::TweenAnimation>> leftTweens, rightTweens;
    eng::Ref<eng::SpriteRenderer> leftSpriteRenderer, RightSpriteRenderer;
    bool IsLeftOn = true, IsRightOn = true;
    eng::Ref<eng::TextMesh> ValueText;
    eng::Ref<eng::SpriteRenderer> paperRenderder;
    eng::Ref<eng::TextMesh> textRenderer;

    void Fields(eng::FieldVisitor& v) override {
        v("objSelectMark", objSelectMark);
        v("objLeft", objLeft);
        v("objRight", objRight);
        v("leftSpriteRenderer", leftSpriteRenderer);
        v("RightSpriteRenderer", RightSpriteRenderer);
        v("ValueText", ValueText);
        v("paperRenderder", paperRenderder);
        v("textRenderer", textRenderer);
    }
    void OnCreate() override;
    void SetKey(int key) { numberKey = key; }
    void SetValue(const std::string& text);
    void OnSelectMark();
    void OffSelectMark();
    void SetLeftBlock(bool set);
    void SetRightBlock(bool set);
    // SetPass is named here by a string and runs after kFadeDelay, so renaming the method means
    // changing this text too; the compiler does not tie the two together.
    void PassEnable() { Invoke("SetPass", kFadeDelay); }
    void SetPass();
    void ResetBlock();
    void SetOrigin();
    void OffLeftBlock();
    void OffRightBlock();

    // Fixed in code, whereas GridLine::liveTime only starts at the same 0.5 and can be changed in
    // the scene; altering one does not move the other.
    static constexpr float kFadeDelay = 0.5f;
};

class GridBlock : public eng::Component {
    ENG_COMPONENT(GridBlock)
public:
    eng::Ref<DocumentBlock> documentBlock;
    // Not visited in Fields, so a cell starts out as not passable until code marks it.
    bool Pass = false;
    bool IsFirst = false, IsLast = false;
    std::string gridKey;  // x and y as text, for logs; cells are found by their coordinates
    eng::Ref<eng::GridLayout> ParentGrid;
    // This number and value come from the scene, but GetBlockKey reads the document's own
    // numberKey; the two agree only once the document has been given the same key.
    int numberKey = 0;
    std::string value;
    eng::Vec3Int cellPos;
    eng::Ref<eng::SortingGroup> sortingGroup;
    // Both are visited in Fields, so 10 and 3 are only defaults and a scene may hold other values.
    int originSort = 10, passSort = 3;

    void Fields(eng::FieldVisitor& v) override {
        v("documentBlock", documentBlock);
        v("IsFirst", IsFirst);
        v("IsLast", IsLast);
        v("numberKey", numberKey);
        v("value", value);
        v("originSort", originSort);
        v("passSort", passSort);
    }
    void OnCreate() override;
    void ClickGridBlock();
    // A cell without a document gives 0, and so does a document whose key was not set yet, so the
    // result alone does not tell the two apart.
    int GetBlockKey() const { return documentBlock ? documentBlock->numberKey : 0; }
    // Drops z, so blocks that differ only in depth share one coordinate and compete for the same
    // entry in GameGrid::gridBlockList.
    DocCell Cell() const { return {cellPos.x, cellPos.y}; }
    void OnSelectMark();
    void OffSelectMark();
    void SetLeftBlock(bool set);
    void SetRightBlock(bool set);
    void PassCheck();
    void SortChange();
    void ResetGridBlock();
    void GameClearCheck();
};

class GridLine : public eng::Component {
    ENG_COMPONENT(GridLine)
public:
    eng::Ref<eng::LineRenderer> lineRenderer;
    float liveTime = 0.5f;
    float addLiveTime = 0;
    std::vector<eng::Ref<GridBlock>> resultGridList;

    void Fields(eng::FieldVisitor& v) override { v("liveTime", liveTime); }
    void OnCreate() override;
    void OnPhysicsStep() override;
    void SetDrawLine(bool set);
    // The points of the line, relative to `grid`'s object.
    void SetGridLine(const std::vector<GridBlock*>& line, const eng::Transform& grid);
    // Asks the renderer itself instead of keeping a second flag that could drift from it; with no
    // renderer the line counts as not shown.
    bool Shown() const { return lineRenderer && lineRenderer->Enabled(); }
};

class GameGrid : public eng::Component {
    ENG_COMPONENT(GameGrid)
public:
    // Holds one block per coordinate and is ordered by DocCell, so a walk over it does not depend
    // on the order in which the blocks registered.
    std::map<DocCell, eng::Ref<GridBlock>> gridBlockList;
    // A pick in progress is run-time state: neither is in Fields, so both start empty.
    eng::Ref<GridBlock> firstBlock, secondBlock;
    eng::Ref<GridLine> gridLine;
    eng::Ref<Mini_FindDocument> fdBase;

    void Fields(eng::FieldVisitor& v) override {
        v("gridLine", gridLine);
        v("fdBase", fdBase);
    }
    void OnCreate() override;
    // A cell on a coordinate already held is refused with a log line.
    void RegistBlock(GridBlock& block);
    GridBlock* GetGridBlock(DocCell cell) const;
    void SelectBlock(GridBlock& block);
    void SearchWay();
    void GameClearCheck();
    void GameClear();
    void ResetGameGrid();
};

class Mini_FindDocument : public MiniGame {
    ENG_COMPONENT(Mini_FindDocument)
public:
    eng::Ref<GameGrid> gameGrid;

    void Fields(eng::FieldVisitor& v) override {
        // This override replaces the base version, so without this call the fields of MiniGame
        // would no longer be visited.
        MiniGame::Fields(v);
        v("gameGrid", gameGrid);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};

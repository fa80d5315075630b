/*
 * Runs the scene side of the rope board. At start every stage's grid maps its posts, rope sprites
 * and layout nodes to cells, loads them into its RopeField and reports gaps in the scene, and then
 * the first stage is shown. Pointer events pass from a post through its grid to the field, after
 * which the grid redraws its sprites from the field's state. A release that leaves the field
 * cleared goes up to the stage and on to the board, which shows the next stage or, after the last
 * one, ends the game.
 */
#include "minigames/connection/linkgrids/Mini_Rope.h"

#include <set>

#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(LinkRope, eng::Component);
ENG_REGISTER_COMPONENT(LinkGrid, eng::Component);
ENG_REGISTER_COMPONENT(RopeBridge, eng::Component);
ENG_REGISTER_COMPONENT(RopeLevel, eng::Component);
ENG_REGISTER_COMPONENT(RopeBlock, eng::Component)
    .Method("PressBlock", &RopeBlock::PressBlock)
    .Method("OverBlock", &RopeBlock::OverBlock)
    .Method("ReleaseBlock", &RopeBlock::ReleaseBlock);
ENG_REGISTER_COMPONENT(RopeGrid, eng::Component);
ENG_REGISTER_COMPONENT(RopeStage, eng::Component)
    .Method("StageClear", &RopeStage::StageClear)
    .Method("ResetStage", &RopeStage::ResetStage);
ENG_REGISTER_COMPONENT(Mini_Rope, MiniGame)
    .Method("ResetMiniGame", &Mini_Rope::ResetMiniGame)
    .Method("CheckGameClear", &Mini_Rope::CheckGameClear);

namespace {
RopeCell CellOn(const eng::Ref<eng::GridLayout>& grid, const eng::Transform& t) {
    // Without a grid everything lands on (0, 0), so of several posts only the first is accepted by
    // AddPost and the others are logged as left out.
    if (!grid) return {};
    const eng::Vec3Int c = grid->WorldToCell(t.Position());
    return {c.x, c.y};
}
std::string CellText(RopeCell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

void LinkGrid::SetUp() {
    linkRopes = PartsBelow<LinkRope>(&object());
    for (auto& r : linkRopes) {
        // Keys come from this component's own stageGrid, while posts use RopeGrid's; both must
        // divide the scene into the same cells, or a segment between two posts finds no sprite.
        r->key = CellOn(stageGrid, r->transform());
        if (!r->image) r->image = eng::Ref<eng::SpriteRenderer>(r->GetComponent<eng::SpriteRenderer>());
    }
    ResetLinkGrid();
}

void LinkGrid::SetLink(RopeCell cell, bool set, int colour) {
    for (auto& r : linkRopes) {
        // The loop goes on after a match, so several sprites standing on one cell switch together.
        if (!r || r->key != cell) continue;
        // A colour outside linkImage leaves the old picture in place, but the sprite is still
        // shown below.
        if (set && r->image && colour >= 0 && static_cast<size_t>(colour) < linkImage.size())
            r->image->sprite = linkImage[static_cast<size_t>(colour)];
        r->object().SetActive(set);
    }
}

bool LinkGrid::IsOn(RopeCell cell) const {
    for (const auto& r : linkRopes)
        if (r && r->key == cell && r->object().ActiveSelf()) return true;
    return false;
}

void LinkGrid::ResetLinkGrid() {
    for (auto& r : linkRopes)
        if (r) r->object().SetActive(false);
}

void RopeLevel::SetUp() {
    ropeBridges = PartsBelow<RopeBridge>(&object());
    for (auto& b : ropeBridges) b->key = CellOn(stageGrid, b->transform());
}

void RopeBlock::PressBlock() {
    if (ropeGrid && !BoardIsInert(object())) ropeGrid->PressBlock(*this);
}

void RopeBlock::OverBlock() {
    if (ropeGrid && !post.Empty && !BoardIsInert(object())) ropeGrid->SelectRopeBlock(*this);
}

// Unlike OverBlock this does not test Empty: a lift over an empty post must still reach the field,
// since Release is what closes the drag.
void RopeBlock::ReleaseBlock() {
    if (ropeGrid && !BoardIsInert(object())) ropeGrid->ReleaseBlock(*this);
}

void RopeGrid::SetUp() {
    // Mini_Rope::Init calls this for each stage and the grid's own first frame calls it again; a
    // second pass would clear the field under ropes already drawn.
    if (setUp_) return;
    setUp_ = true;
    field.Clear();
    ropeBlocks = PartsBelow<RopeBlock>(&object());
    for (auto& b : ropeBlocks) {
        b->ropeGrid = eng::Ref<RopeGrid>(this);
        b->post.cell = CellOn(stageGrid, b->transform());
        // The field keeps a pointer to the post inside the component, so the blocks must outlive
        // any use of the field.
        if (!field.AddPost(b->post))
            eng::log::Warn("rope grid {}: two posts stand on cell {}; {} is left out", object().name, CellText(b->post.cell),
                           b->object().name);
    }
    if (linkGrid) {
        // Must come before the loop below, because it is what fills linkRopes and their keys.
        linkGrid->SetUp();
        for (auto& r : linkGrid->linkRopes) field.AddRopeCell(r->key);
    }
    if (ropeLevel) ropeLevel->SetUp();
    // Needs the posts in the field already, since nodes are matched to them by cell.
    SyncLevel();
    Show();
}

void RopeGrid::SyncLevel() {
    if (!ropeLevel) return;
    // The cast copies only the layout part, so the post keeps its cell, links and marks. A post
    // with no node stays on the defaults: not a drag post, not Empty, and so one that a rope must
    // cover before the stage clears.
    for (auto& node : ropeLevel->ropeBridges)
        if (RopePost* p = field.Find(node->key)) static_cast<RopeLayout&>(*p) = node->layout;
}

void RopeGrid::Check(std::vector<std::string>& problems) const {
    const std::string name = object().name;
    if (!stageGrid) problems.push_back("rope grid " + name + ": stageGrid is not set");
    if (!linkGrid) problems.push_back("rope grid " + name + ": linkGrid is not set");
    if (!ropeLevel) {
        problems.push_back("rope grid " + name + ": ropeLevel is not set");
        return;
    }
    std::set<int> colours;
    for (const auto& node : ropeLevel->ropeBridges) {
        if (!field.Find(node->key))
            problems.push_back("rope grid " + name + ": node " + node->object().name + " on " + CellText(node->key) +
                               " has no post");
        if (node->layout.Empty) continue;
        // A set reports each colour once. All three numbers go in even for nodes that use only
        // one, so an untouched default adds colour 0.
        colours.insert({node->layout.linkImage, node->layout.verticalImage, node->layout.horizonImage});
    }
    for (int c : colours) {
        const size_t i = static_cast<size_t>(c);
        const bool rope = c >= 0 && linkGrid && i < linkGrid->linkImage.size() && !linkGrid->linkImage[i].empty();
        // Corner pictures lie in blocks of four: colour 2 uses entries 8 to 11 and needs a size of
        // at least 12. The c >= 0 test comes first because a negative colour turns into a huge
        // index.
        bool corners = c >= 0 && 4 * i + 4 <= connectImage.size();
        for (size_t k = 0; corners && k < 4; ++k) corners = !connectImage[4 * i + k].empty();
        if (!rope) problems.push_back("rope grid " + name + ": colour " + std::to_string(c) + " has no rope picture");
        if (!corners) problems.push_back("rope grid " + name + ": colour " + std::to_string(c) + " lacks its four corner pictures");
    }
}

void RopeGrid::PressBlock(RopeBlock& block) {
    field.Press(block.post);
    Show();
}

void RopeGrid::SelectRopeBlock(RopeBlock& block) {
    field.Over(block.post);
    Show();
}

void RopeGrid::ReleaseBlock(RopeBlock& block) {
    const bool cleared = field.Release(block.post);
    // Drawn before the stage is told, so the finished ropes are on screen whether or not the board
    // moves on.
    Show();
    if (!cleared) return;
    // A stage is found through the grid's parent.
    if (eng::Object* parent = transform().Parent())
        if (auto* stage = parent->GetComponent<RopeStage>()) stage->StageClear();
}

void RopeGrid::ResetRopeGrid() {
    field.Reset();
    if (linkGrid) linkGrid->ResetLinkGrid();
    Show();
}

// Redraws everything from the field instead of tracking changes, so each handler only has to
// change the field and then call this.
void RopeGrid::Show() {
    for (auto& b : ropeBlocks) {
        if (!b) continue;
        ShowIfSet(b->objPushBack, b->post.pushBack);
        const int corner = b->post.connect;
        // The -1 of a post without a corner must be ruled out before the cast, which would make it
        // a huge index.
        const bool shown = corner >= 0 && static_cast<size_t>(corner) < connectImage.size();
        if (shown && b->objConnect)
            if (auto* r = b->objConnect->GetComponent<eng::SpriteRenderer>()) r->sprite = connectImage[static_cast<size_t>(corner)];
        ShowIfSet(b->objConnect, shown);
    }
    if (!linkGrid) return;
    for (auto& r : linkGrid->linkRopes) {
        const int colour = field.RopeAt(r->key);
        linkGrid->SetLink(r->key, colour >= 0, colour);
    }
}

void RopeStage::StageClear() {
    if (ropeBase) ropeBase->ChangeNextLevel();
}

void RopeStage::ResetStage() {
    if (ropeGrid) ropeGrid->ResetRopeGrid();
}

void Mini_Rope::Init() {
    BoardCheck check(*this);
    check.AtLeast("rope stages", ropeStages.size(), 1);
    check.AllSet("rope stage", ropeStages);
    std::vector<std::string> problems;
    for (auto& s : ropeStages) {
        if (!s) continue;
        if (!s->ropeGrid) {
            problems.push_back("rope stage " + s->object().name + ": ropeGrid is not set");
            continue;
        }
        // ReleaseBlock looks for the stage on the grid's immediate parent only, so a grid nested
        // deeper would clear without the board moving on.
        if (s->ropeGrid->transform().Parent() != &s->object())
            problems.push_back("rope stage " + s->object().name + ": its grid " + s->ropeGrid->object().name +
                               " is not its direct child");
        // Every stage is set up here, including those not shown yet, so moving on later only needs
        // to switch objects on.
        s->ropeGrid->SetUp();
        s->ropeGrid->Check(problems);
    }
    for (const std::string& p : problems) check.Require(false, p);
    check.Done();
    currentLevel = 0;
    ShowStage(0);
    FinishInit();
}

void Mini_Rope::ShowStage(size_t index) {
    for (auto& s : ropeStages)
        if (s) s->object().SetActive(false);
    // A bad index or an unset stage leaves all stages hidden and currentRopeStage as it was.
    if (index >= ropeStages.size() || !ropeStages[index]) return;
    currentRopeStage = ropeStages[index];
    currentRopeStage->object().SetActive(true);
}

void Mini_Rope::ChangeNextLevel() {
    const int count = static_cast<int>(ropeStages.size());
    // The last stage stays drawable after the clear; clearing it again only clears the game again.
    if (currentLevel >= count) {
        currentLevel = count;
        CheckGameClear();
        return;
    }
    // With three stages the level runs 0, 1, 2 and then 3, which equals the count: the game clears
    // and ShowStage is not called, so the last stage stays visible.
    ++currentLevel;
    if (currentLevel == count) CheckGameClear();
    else ShowStage(static_cast<size_t>(currentLevel));
}

void Mini_Rope::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    // Only the stage in play is emptied; currentLevel and the ropes of earlier stages stay as they
    // are.
    if (currentRopeStage) currentRopeStage->ResetStage();
    GameClear = false;
}

// Reached only when the last stage clears; nothing to test here.
void Mini_Rope::CheckGameClear() { FinishCheck(true); }

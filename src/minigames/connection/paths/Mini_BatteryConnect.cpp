/*
 * Runs number circuits whose paths are stacks of tapped blocks. A tap enters at PressBlock, which
 * asks the parent NumberStack whether the block may be added or removed, changes the stack and
 * then updates the block's lines. Each stack change recounts the sum, and a circuit whose end
 * block is pushed asks the board to compare the total of all circuits with the target. Lines and
 * blocks find each other through physics contacts, so a line can light only after its ends have
 * touched blocks. Init must gather the parts before a reset can put the start blocks on their
 * stacks.
 */
#include "minigames/connection/paths/Mini_BatteryConnect.h"

#include <algorithm>

#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(NumberMornitor, eng::Component).Method("ResetNumber", &NumberMornitor::ResetNumber);
ENG_REGISTER_COMPONENT(NumberLine, eng::Component).Method("LineReset", &NumberLine::LineReset);
ENG_REGISTER_COMPONENT(LineCollider, eng::Component);
ENG_REGISTER_COMPONENT(NumberBlock, eng::Component).Method("PressBlock", &NumberBlock::PressBlock);
ENG_REGISTER_COMPONENT(NumberStack, eng::Component).Method("ResetTable", &NumberStack::ResetTable);
ENG_REGISTER_COMPONENT(Mini_BatteryConnect, MiniGame)
    .Method("ResetMiniGame", &Mini_BatteryConnect::ResetMiniGame)
    .Method("CheckGameClear", &Mini_BatteryConnect::CheckGameClear);

namespace {
constexpr size_t kDigitPictures = 10;
constexpr int kTarget = 100;
}  // namespace

// 57 gives 0, 5, 7, while 1234 loses its thousands and gives 2, 3, 4.
std::array<int, 3> SumDigits(int value) {
    if (value < 0) return {0, 0, 0};
    return {(value / 100) % 10, (value / 10) % 10, value % 10};
}

void NumberMornitor::SetNumber(int value) {
    const auto d = SumDigits(value);
    const eng::Ref<eng::SpriteRenderer>* renderers[] = {&renderer100, &renderer10, &renderer1};
    // A digit without a picture leaves the renderer's former sprite in place.
    for (size_t i = 0; i < 3; ++i)
        if (*renderers[i] && static_cast<size_t>(d[i]) < numberImage.size()) (*renderers[i])->sprite = numberImage[static_cast<size_t>(d[i])];
}

void NumberLine::Init() {
    lines = PartsBelow<LineCollider>(&object());
    if (IsFixedLight) {
        IsOn = true;
        ShowIfSet(objOn, true);
    } else {
        LineReset();
    }
}

// Lights the line when the block at its other end has exactly one lit line, which is how light
// passes from the end of the path to the new block. A neighbour with none gives no light, and one
// with two or more already has light passing through it, so the line stays dark.
void NumberLine::CheckLight(NumberBlock& pushed) {
    // The neighbour's count may include this very line, so its own light must be off before
    // counting.
    IsOn = false;
    for (auto& end : lines) {
        if (!end || end->touchedBlock.get() == &pushed || !end->touchedBlock) continue;
        const int lit = end->touchedBlock->GetLightOnLines();
        if (lit > 1) {
            IsOn = false;
            break;
        }
        if (lit == 1) IsOn = true;
    }
    ShowIfSet(objOn, IsOn);
}

void NumberLine::LineReset() {
    if (IsFixedLight) return;
    IsOn = false;
    ShowIfSet(objOn, false);
}

void LineCollider::OnContactEnter3D(const eng::Contact3D& c) {
    // The first block met is kept for good; later contacts of this end change nothing.
    if (touchedBlock || !c.other) return;
    NumberBlock* block = c.other->GetComponent<NumberBlock>();
    NumberLine* line = object().GetComponentInParent<NumberLine>();
    if (!block || !line) return;
    touchedBlock = eng::Ref<NumberBlock>(block);
    block->RegistLine(*line);
}

void NumberBlock::OnCreate() { source_ = PieceSoundSource(object()); }

NumberStack* NumberBlock::Stack() const { return object().GetComponentInParent<NumberStack>(); }

void NumberBlock::ShowMarks() {
    ShowIfSet(objOnMark, IsPush || StartBlock);
    if (EndBlock) ShowIfSet(objEndLine, IsPush);
}

// Toggles the block: one on the path can only be taken off as its last block, and one off the path
// can only be added after the last. The start block ignores taps, so a tap cannot empty the path.
void NumberBlock::PressBlock() {
    NumberStack* s = Stack();
    if (StartBlock || !s || (s->ConnectBase && s->ConnectBase->IsInert())) return;
    if (s->OnPath(*this)) {
        if (!s->IsCanPop(*this)) return;
        // IsPush has to change before the stack does, because SumAllNumber reads it from the end
        // block to decide whether the circuit is complete. The same holds for the push below.
        IsPush = false;
        SoundOn();
        s->PopStack(*this);
        for (auto& l : numberLine)
            if (l) l->LineReset();
    } else {
        if (!s->IsCanPush(*this)) return;
        IsPush = true;
        SoundOn();
        s->PushStack(*this);
        for (auto& l : numberLine)
            if (l) l->CheckLight(*this);
    }
    ShowMarks();
}

void NumberBlock::SoundOn() { PlayPieceSound(blockSound, source_); }

void NumberBlock::RegistLine(NumberLine& line) {
    for (auto& l : numberLine)
        if (l.get() == &line) return;
    numberLine.emplace_back(&line);
}

int NumberBlock::GetLightOnLines() const {
    int n = 0;
    for (auto& l : numberLine) n += l && l->IsOn;
    return n;
}

// The start block puts itself back on the path, since IsCanPush refuses every block while the
// stack is empty.
void NumberBlock::ResetBlock() {
    IsPush = false;
    ShowMarks();
    if (StartBlock)
        if (NumberStack* s = Stack()) s->PushStack(*this);
}

void NumberStack::Init() {
    numberBlocks = PartsBelow<NumberBlock>(&object());
    numberLines = PartsBelow<NumberLine>(&object());
    for (auto& l : numberLines) l->Init();
}

bool NumberStack::OnPath(const NumberBlock& b) const {
    return std::any_of(numberStack.begin(), numberStack.end(), [&](const auto& p) { return p.get() == &b; });
}

bool NumberStack::IsInEndBlock() const {
    return std::any_of(numberStack.begin(), numberStack.end(), [](const auto& p) { return p && p->EndBlock; });
}

// Links run one way: the last block must list the new block's key in its wayToBlocks, whatever the
// new block lists itself. Once an end block is on the path, it can only shrink.
bool NumberStack::IsCanPush(const NumberBlock& b) const {
    if (OnPath(b) || IsInEndBlock() || numberStack.empty() || !numberStack.back()) return false;
    const auto& way = numberStack.back()->wayToBlocks;
    return std::find(way.begin(), way.end(), b.blockKey) != way.end();
}

bool NumberStack::IsCanPop(const NumberBlock& b) const { return !numberStack.empty() && numberStack.back().get() == &b; }

void NumberStack::PushStack(NumberBlock& b) {
    numberStack.emplace_back(&b);
    SumAllNumber();
}

void NumberStack::PopStack(NumberBlock& b) {
    if (!IsCanPop(b)) return;
    numberStack.pop_back();
    SumAllNumber();
}

// Adds up the whole path again on each change, so a pop needs no subtraction: 20, 15 and 30 give
// 65, and removing the last gives 35.
void NumberStack::SumAllNumber() {
    sum = 0;
    for (auto& b : numberStack)
        if (b) sum += b->number;
    if (objSum)
        if (auto* m = objSum->GetComponent<NumberMornitor>()) m->SetNumber(sum);
    // This EndBlock is the circuit's reference to one block, unlike the EndBlock flag that
    // IsInEndBlock tests on the blocks.
    IsOn = EndBlock && EndBlock->IsPush;
    ShowIfSet(objSum, IsOn);
    if (IsOn && ConnectBase) ConnectBase->CheckGameClear();
}

void NumberStack::ResetTable() {
    sum = 0;
    IsOn = false;
    ShowIfSet(objSum, false);
    // The old path must go before the blocks reset, because the start block pushes itself during
    // that loop and would be wiped by a later clear.
    numberStack.clear();
    for (auto& b : numberBlocks)
        if (b) b->ResetBlock();
    for (auto& l : numberLines)
        if (l) l->LineReset();
}

void Mini_BatteryConnect::Init() {
    numberStacks = PartsBelow<NumberStack>(&object());
    BoardCheck check(*this);
    check.AtLeast("circuits", numberStacks.size(), 1);
    for (auto& s : numberStacks) {
        if (!s->ConnectBase) s->ConnectBase = eng::Ref<Mini_BatteryConnect>(this);
        // Fills numberBlocks, which the start and end block checks below count on.
        s->Init();
        const std::string name = s->object().name;
        const auto starts = std::count_if(s->numberBlocks.begin(), s->numberBlocks.end(), [](const auto& b) { return b->StartBlock; });
        check.Exactly("start blocks of circuit " + name, static_cast<size_t>(starts), 1)
            .Require(std::any_of(s->numberBlocks.begin(), s->numberBlocks.end(), [&](const auto& b) { return b.get() == s->EndBlock.get(); }),
                     "the end block of circuit " + name + " is not one of its blocks");
        const NumberMornitor* m = s->objSum ? s->objSum->GetComponent<NumberMornitor>() : nullptr;
        check.Require(m != nullptr, "circuit " + name + " has no sum display");
        if (m) check.Exactly("digit pictures of circuit " + name, m->numberImage.size(), kDigitPictures);
    }
    check.Done();
    GameClear = false;
    GameSaved = false;
    ready_ = true;
    ResetMiniGame();
    FinishInit();
}

void Mini_BatteryConnect::OnEnable() {
    // An enable that comes before Init has no gathered circuits to reset, so it skips this step.
    if (ready_) ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_BatteryConnect::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (auto& s : numberStacks)
        if (s) s->ResetTable();
    GameClear = false;
}

// Called by a circuit as it completes. One incomplete circuit ends the check before the sums are
// compared; with all complete, 60 and 40 match the target, while 60 and 50 do not.
void Mini_BatteryConnect::CheckGameClear() {
    if (IsInert()) return;
    int total = 0;
    for (auto& s : numberStacks) {
        if (!s || !s->IsOn) {
            GameClear = false;
            return;
        }
        total += s->sum;
    }
    FinishCheck(total == kTarget);
}

/*
 * Lets loose rungs be placed between bars, then traces and plays the walk they form. Contact
 * events keep records on both sides: a rung end knows its bar, and a bar lists the ends touching
 * it. On a check, LadderWayFinder copies these records into index tables for TraceLadder, and a
 * routine moves the player object along the resulting points. Only after that walk does the board
 * learn whether it was solved or failed. A reset stops a running check and sends the player and
 * the loose rungs back.
 */
#include "minigames/connection/paths/Mini_Ladder.h"

#include <algorithm>
#include <map>

#include "engine/render/SpriteRenderer.h"
#include "minigames/connection/paths/LadderTrace.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/DragObject.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(WidthBarCollider, eng::Component);
ENG_REGISTER_COMPONENT(WidthBar, eng::Component)
    .Method("CheckPosition", &WidthBar::CheckPosition)
    .Method("ResetPosition", &WidthBar::ResetPosition);
ENG_REGISTER_COMPONENT(HeightBar, eng::Component);
ENG_REGISTER_COMPONENT(LadderWayFinder, eng::Component).Method("StartFindWay", &LadderWayFinder::StartFindWay);
ENG_REGISTER_COMPONENT(Mini_Ladder, MiniGame)
    .Method("ResetMiniGame", &Mini_Ladder::ResetMiniGame)
    .Method("CheckGameClear", &Mini_Ladder::CheckGameClear);

namespace {
// GetOtherWidthCol returns the first end that is not the given one, which is the opposite end only
// when a rung has exactly two.
constexpr size_t kEndsPerRung = 2;

WidthBarCollider* EndOf(const eng::Contact3D& c) { return c.other ? c.other->GetComponent<WidthBarCollider>() : nullptr; }
HeightBar* BarOf(const eng::Contact3D& c) { return c.other ? c.other->GetComponent<HeightBar>() : nullptr; }
}  // namespace

void WidthBarCollider::OnContactEnter3D(const eng::Contact3D& c) {
    if (HeightBar* bar = BarOf(c)) contactBar = eng::Ref<HeightBar>(bar);
    if (CanControl && EndOf(c)) {
        // Refused while any rung end or marker overlaps, not just the last one met.
        ++overlaps_;
        PosEnable = false;
    }
}

void WidthBarCollider::OnContactExit3D(const eng::Contact3D& c) {
    // Only leaving the recorded bar clears it: after entering one bar and then a second, leaving
    // the first keeps the second.
    if (HeightBar* bar = BarOf(c); bar && bar == contactBar.get()) contactBar = {};
    if (CanControl && EndOf(c) && overlaps_ > 0) {
        --overlaps_;
        // With two overlaps, the first exit leaves one and the position stays refused; the second
        // exit allows it again.
        PosEnable = overlaps_ == 0;
    }
}

void WidthBarCollider::OnDisable() {
    contactBar = {};
    // A count left over from before hiding would never be matched by exits and would keep the
    // position refused.
    overlaps_ = 0;
    PosEnable = true;
}

void WidthBar::OnCreate() {
    cols.clear();
    for (WidthBarCollider* c : object().GetComponentsInChildren<WidthBarCollider>(true)) cols.emplace_back(c);
}

void WidthBar::BackToOrigin() {
    if (auto* drag = GetComponent<DragObject>()) drag->BackToOriginPos();
}

// Carries out a reset asked for by ResetPosition, then sends the rung back if either end touches
// no bar or overlaps another end.
void WidthBar::CheckPosition() {
    if (IsResetPos) {
        IsResetPos = false;
        BackToOrigin();
    }
    if (std::any_of(cols.begin(), cols.end(), [](const auto& c) { return !c || c->IsReset(); })) BackToOrigin();
}

// Only notes the request; the rung moves at the next CheckPosition.
void WidthBar::ResetPosition() {
    if (GetComponent<DragObject>()) IsResetPos = true;
}

// The empty test is needed because all_of is true for a rung without ends.
bool WidthBar::IsStable() const {
    return !cols.empty() && std::all_of(cols.begin(), cols.end(), [](const auto& c) { return c && c->contactBar; });
}

WidthBarCollider* WidthBar::GetOtherWidthCol(const WidthBarCollider* end) const {
    for (const auto& c : cols)
        if (c && c.get() != end) return c.get();
    return nullptr;
}

HeightBar* WidthBar::GetNextHeightBar(const WidthBarCollider* end) const {
    WidthBarCollider* other = GetOtherWidthCol(end);
    return other ? other->contactBar.get() : nullptr;
}

void HeightBar::OnContactEnter3D(const eng::Contact3D& c) {
    WidthBarCollider* end = EndOf(c);
    if (!end) return;
    for (auto& e : contactList)
        if (e.get() == end) return;
    contactList.emplace_back(end);
}

void HeightBar::OnContactExit3D(const eng::Contact3D& c) {
    WidthBarCollider* end = EndOf(c);
    // For a contact that is no rung end, end is null and only dead references are removed.
    std::erase_if(contactList, [&](const auto& e) { return !e || e.get() == end; });
}

WidthBarCollider* HeightBar::GetNearPointWidthBar(const WidthBarCollider* ref) const {
    std::vector<LadderPoint> points;
    std::vector<int> list;
    int refIndex = -1;
    for (const auto& e : contactList) {
        if (!e) continue;
        if (e.get() == ref) refIndex = static_cast<int>(points.size());
        list.push_back(static_cast<int>(points.size()));
        points.push_back({e->transform().Position()});
    }
    if (refIndex < 0 && ref) {
        refIndex = static_cast<int>(points.size());
        points.push_back({ref->transform().Position()});
    }
    const int best = NearestAbove(points, list, refIndex);
    return best < 0 ? nullptr : contactList[static_cast<size_t>(best)].get();
}

void LadderWayFinder::Init() {
    if (objPlayer) originPlayerPos = objPlayer->transform().localPosition;
}

void LadderWayFinder::StartFindWay() {
    // The stand's check button stays visible in its scene: a check during a walk is ignored.
    if (IsChecking()) return;
    // One loose rung with an end off the bars, or an unset entry, makes the check do nothing: no
    // walk and no fail.
    for (auto& r : handleBarList)
        if (!r || !r->IsStable()) return;
    check_ = StartRoutine(CheckProcess());
}

// points and ends share one numbering, as do barOrder and bars, so an index from pointOf or barOf
// fits both tables of its kind.
void LadderWayFinder::FindWayRoutin() {
    // Every rung end and marker the bars know, by index, with the bar each touches.
    std::map<const WidthBarCollider*, int> index;
    std::vector<LadderPoint> points;
    std::vector<const WidthBarCollider*> ends;
    std::vector<const HeightBar*> barOrder;
    std::vector<std::vector<int>> bars;
    auto pointOf = [&](const WidthBarCollider* e) {
        auto it = index.find(e);
        if (it != index.end()) return it->second;
        const int i = static_cast<int>(points.size());
        index[e] = i;
        points.push_back({e->transform().Position(), e->EndPoint, e->CorrectPoint});
        ends.push_back(e);
        return i;
    };
    auto barOf = [&](const HeightBar* b) {
        auto it = std::find(barOrder.begin(), barOrder.end(), b);
        if (it != barOrder.end()) return static_cast<int>(it - barOrder.begin());
        // The bar is entered before its contacts are read. pointOf adds points but no bars, so
        // bars.back() stays this bar throughout the loop.
        barOrder.push_back(b);
        bars.emplace_back();
        for (const auto& e : b->contactList)
            if (e) bars.back().push_back(pointOf(e.get()));
        return static_cast<int>(barOrder.size() - 1);
    };
    // Clearing first keeps an early return from leaving the previous check's way behind.
    contactPoints.clear();
    IsLineComplete = false;
    if (!StartBar || !StartPos) return;
    const int startBar = barOf(StartBar.get());
    const int start = pointOf(StartPos.get());
    // Rungs and bars are looked up as the trace reaches them, so every bar it may walk is known.
    for (size_t i = 0; i < ends.size(); ++i) {
        const WidthBarCollider* e = ends[i];
        if (const WidthBar* rung = e->object().GetComponentInParent<WidthBar>(); rung && !e->EndPoint) {
            // The right side of the assignment runs first, so points[i] is looked up after pointOf
            // may have moved the vector's storage.
            if (const WidthBarCollider* other = rung->GetOtherWidthCol(e)) points[i].otherEnd = pointOf(other);
        }
        if (e->contactBar) points[i].bar = barOf(e->contactBar.get());
    }
    const LadderWay way = TraceLadder(points, bars, startBar, start);
    contactPoints = way.points;
    IsLineComplete = way.complete;
    // The flag is only raised here; ResetFinder lowers it.
    if (way.correct) GameClear = true;
}

eng::Routine LadderWayFinder::CheckProcess() {
    FindWayRoutin();
    // A way that reaches no finish ends quietly, with neither a walk nor a fail.
    if (!IsLineComplete) co_return;
    GameUI* ui = GameUI::instance.get();
    if (ui) {
        ui->SetMiniDialogueMode(false);
        ui->SetMiniGameCheckButton(false);
    }
    eng::RoutineHandle walk = StartRoutine(MoveTrail());
    // The outcome waits for the walk, so the player sees where the way leads before the board
    // clears or fails.
    co_await walk;
    if (ui) {
        ui->SetMiniDialogueMode(true);
        ui->SetMiniGameCheckButton(true);
    }
    if (!ladderBase) co_return;
    // A fail without a dialogue resets at once, from inside this routine.
    inCheckEnd_ = true;
    if (GameClear) ladderBase->MiniGameClear();
    else ladderBase->GameFailRoutine();
    inCheckEnd_ = false;
}

// Places the player object on the first point, then moves it leg by leg. At speed 3 and a frame of
// 0.02 seconds, each step is 0.06 long.
eng::Routine LadderWayFinder::MoveTrail() {
    if (!objPlayer || contactPoints.empty()) co_return;
    eng::Transform& walker = objPlayer->transform();
    walker.SetPosition(contactPoints[0]);
    auto* sprite = objPlayer->GetComponent<eng::SpriteRenderer>();
    for (size_t target = 1; target < contactPoints.size(); ++target) {
        const eng::Vec3 dir = (contactPoints[target] - walker.Position()).Normalized();
        // A straight climb has no sideways part and keeps the last facing.
        if (sprite && dir.x != 0) sprite->flipX = dir.x < 0;
        while (eng::Vec3::Distance(walker.Position(), contactPoints[target]) >= 0.1f) {
            co_await eng::NextFrame();
            walker.SetPosition(StepTowards(walker.Position(), contactPoints[target], playerSpeed * world().time().deltaTime));
        }
        // The loop stops within 0.1 of the point, so this closes the remaining gap before the next
        // leg.
        walker.SetPosition(contactPoints[target]);
    }
    co_await eng::NextFrame();
}

void LadderWayFinder::ResetPlayer() {
    if (objPlayer) objPlayer->transform().localPosition = originPlayerPos;
}

void LadderWayFinder::ResetFinder() {
    // The check and its walk stop, unless this reset is the check's own last step.
    if (!inCheckEnd_) StopAllRoutines();
    ResetPlayer();
    for (auto& r : handleBarList)
        if (r) r->BackToOrigin();
    IsLineComplete = false;
    GameClear = false;
}

void Mini_Ladder::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(wayFinder), "wayFinder is not set");
    if (wayFinder) {
        if (!wayFinder->ladderBase) wayFinder->ladderBase = eng::Ref<Mini_Ladder>(this);
        check.Require(static_cast<bool>(wayFinder->StartBar), "StartBar is not set")
            .Require(static_cast<bool>(wayFinder->StartPos), "StartPos is not set")
            .Require(static_cast<bool>(wayFinder->objPlayer), "objPlayer is not set")
            .AllSet("loose rungs", wayFinder->handleBarList);
        // Stores the player's starting place, which ResetPlayer restores, so it must run before
        // the first walk.
        wayFinder->Init();
    }
    for (WidthBar* rung : object().GetComponentsInChildren<WidthBar>(true))
        check.Exactly("ends of rung " + rung->object().name, rung->cols.size(), kEndsPerRung);
    check.Done();
    FinishInit();
}

void Mini_Ladder::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (wayFinder) wayFinder->ResetFinder();
    GameClear = false;
    // Every reset lets a later solve record and present its clear again.
    GameSaved = false;
}

// Only starts the trace; the result arrives later, when CheckProcess calls MiniGameClear or
// GameFailRoutine.
void Mini_Ladder::CheckGameClear() {
    if (IsInert() || !wayFinder) return;
    wayFinder->StartFindWay();
}

void Mini_Ladder::MiniGameClear() {
    // The base version is named outright because this class's own CheckGameClear would only ask
    // for another trace.
    if (RecordClear()) MiniGame::CheckGameClear();
}

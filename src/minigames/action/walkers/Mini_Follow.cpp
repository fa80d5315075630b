/*
 * Drives a tailing game in which a walker follows sorted path points while the player's figure
 * keeps its distance. SetGameLevel places both for a day and scales the gauge to their starting
 * gap; DayStarted then lets the walker go. On each running physics step the game measures the gap
 * and hands it to the gauge, which moves the player's marker and fails the day when the gap is too
 * small or stays too large for too long. The walker moves in its own physics step and reports its
 * last point through followBase. Path points must be gathered before Init, which checks them and
 * derives the walker's speed from them.
 */
#include "minigames/action/walkers/Mini_Follow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(FollowPoint, eng::Component);
ENG_REGISTER_COMPONENT(AIStopPoint, eng::Component);
ENG_REGISTER_COMPONENT(MoveStopCollider, eng::Component);
ENG_REGISTER_COMPONENT(FollowLevel, eng::Component);
ENG_REGISTER_COMPONENT(AIPointMover, eng::Component);
ENG_REGISTER_COMPONENT(Follower, StickWalker);
ENG_REGISTER_COMPONENT(UIFollowGage, eng::Component);
ENG_REGISTER_COMPONENT(Mini_Follow, DayFrameGame).Method("SetGameLevel", &Mini_Follow::SetGameLevel);

namespace {
float GroundDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

// ---- the day's path ------------------------------------------------------------------

void FollowLevel::SearchPathPoints() {
    Path.clear();
    for (FollowPoint* p : object().GetComponentsInChildren<FollowPoint>(false)) Path.emplace_back(p);
    // The sort is stable, so points that share a number keep the order in which they were found.
    std::stable_sort(Path.begin(), Path.end(), [](const auto& a, const auto& b) { return a->number < b->number; });
}

// Sums straight segments between neighbours, height included. A missing point drops the segments
// on both sides of it.
float FollowLevel::PathLength() const {
    float sum = 0;
    for (size_t i = 1; i < Path.size(); ++i)
        if (Path[i - 1] && Path[i]) sum += eng::Vec3::Distance(Path[i - 1]->transform().Position(), Path[i]->transform().Position());
    return sum;
}

// ---- the walker ------------------------------------------------------------------------

void AIPointMover::InitLevel(FollowLevel& level) {
    currentLevel = eng::Ref<FollowLevel>(&level);
    if (eng::Object* start = level.objOtherPlayerPoint.get()) LevelInit(start->transform().Position());
    // A path of 20 units with a stageTime of 10 gives 2 units per second. Freezes and the way to
    // the first point come on top of that time.
    moveSpeed = level.stageTime > 0 ? level.PathLength() / level.stageTime : 0;
    targetPoint = 0;
    Aim();
    IsFreeze = StageSet = StageEnd = false;
    freezeTime = 0;
}

void AIPointMover::LevelInit(eng::Vec3 p) {
    const eng::Vec3 own = transform().Position();
    transform().SetPosition({p.x, own.y, p.z});
}

// Takes the point's x and z but the walker's own height, so moveDir lies flat on the ground.
// Without a usable point the former target and direction stay as they were.
void AIPointMover::Aim() {
    FollowLevel* level = currentLevel.get();
    if (!level || targetPoint < 0 || size_t(targetPoint) >= level->Path.size() || !level->Path[size_t(targetPoint)]) return;
    const eng::Vec3 own = transform().Position();
    const eng::Vec3 p = level->Path[size_t(targetPoint)]->transform().Position();
    targetPos = {p.x, own.y, p.z};
    moveDir = (targetPos - own).Normalized();
}

void AIPointMover::OnPhysicsStep() {
    if (GamePause || !StageSet) return;
    const float dt = world().time().fixedDeltaTime;
    // A freeze runs down only while the game is unpaused, and the step that ends it does not move
    // the walker yet.
    if (IsFreeze) {
        freezeTime -= dt;
        if (freezeTime <= 0) IsFreeze = false, freezeTime = 0;
        return;
    }
    FollowLevel* level = currentLevel.get();
    // A missing level counts as zero points, so the test below returns before level is
    // dereferenced.
    const int count = level ? int(level->Path.size()) : 0;
    if (targetPoint >= count) {
        StageEnd = true;
        StageSet = false;
        return;
    }
    FollowPoint* target = level->Path[size_t(targetPoint)].get();
    if (!target) {
        eng::log::Warn("AIPointMover {}: path point {} is gone; the day ends", object().name, targetPoint);
        targetPoint = count;
        return;
    }
    eng::Transform& t = transform();
    const eng::Vec3 own = t.Position();
    // A step that would reach or pass the point ends on it, so a fast walker never overshoots.
    const float step = moveSpeed * dt;
    if (step >= GroundDistance(own, targetPos)) t.SetPosition({targetPos.x, own.y, targetPos.z});
    else t.SetPosition(own + moveDir * (dt * moveSpeed));
    const eng::Vec3 at = t.Position();
    const eng::Vec3 point = target->transform().Position();
    // The point's height is used for both ends, so only the ground distance counts. A walker at
    // height 1 over a point at height 0 would otherwise never come within 0.1.
    if (eng::Vec3::Distance({at.x, point.y, at.z}, point) >= 0.1f) return;
    ++targetPoint;
    if (targetPoint >= count) {
        StageSet = false;
        StageEnd = true;
        if (Mini_Follow* base = followBase.get()) {
            // The walker, the figure and the game are paused before the end of the day is
            // announced.
            base->SetGamePause(true);
            base->ChangeNextLevel();
        }
        return;
    }
    Aim();
    auto* look = GetComponent<eng::SpriteRenderer>();
    if (!look) look = object().GetComponentInChildren<eng::SpriteRenderer>(true);
    // Facing is renewed only here, when a new leg begins; a leg with no movement along x shows the
    // sprite unflipped.
    if (look) look->flipX = moveDir.x < 0;
}

void AIPointMover::OnContactEnter3D(const eng::Contact3D& c) {
    eng::Object* other = c.other.get();
    // The new freeze time replaces what is left of an earlier one; the two are not added.
    if (auto* stop = other ? other->GetComponent<AIStopPoint>() : nullptr) FreezeMover(stop->freezeTime);
}

// ---- the gauge ---------------------------------------------------------------------------

void UIFollowGage::Init() {
    IsFar = LevelFail = false;
    addFailTime = 0;
    if (!(failTime > 0)) {
        eng::log::Warn("UIFollowGage {}: failTime {} is not above 0; 2 s are used", object().name, failTime);
        failTime = 2;
    }
    // Alpha lost per second: a failTime of 2 gives 0.5, so a full fade from 1 to 0 takes 2
    // seconds.
    fadeSpeed = 1 / failTime;
    // The markers' layout positions are kept before UpdateGage moves anything; ResetGage returns
    // to them and SetDist takes the base gap from them.
    if (uiPlayer) originPos = uiPlayer->anchoredPosition;
    if (uiAIPlayer) originAIPos = uiAIPlayer->anchoredPosition;
    SetDist();
}

void UIFollowGage::SetDist() { baseUIDist = originAIPos.x - originPos.x; }

void UIFollowGage::ResetGage() {
    IsFar = LevelFail = false;
    addFailTime = 0;
    SetAlpha(1);
    if (uiPlayer) uiPlayer->SetAnchoredPosition(originPos);
    if (uiAIPlayer) uiAIPlayer->SetAnchoredPosition(originAIPos);
}

// Maps the starting gap d to the markers' layout gap. With markers 100 apart and a start gap of 5
// the ratio is 20, so a gap below 1.75 falls under kNear (35) and one above 8.25 exceeds kFar
// (165).
void UIFollowGage::SetLevelDistance(float d) {
    originDist = d;
    // The board's load check keeps the start points apart; this only keeps the ratio finite.
    distRatio = d > 1e-4f ? baseUIDist / d : 0;
}

float UIFollowGage::Alpha() const { return uiAIRenderer ? uiAIRenderer->color.a : 1; }

void UIFollowGage::SetAlpha(float a) {
    if (uiAIRenderer) uiAIRenderer->color.a = a;
}

void UIFollowGage::Fail() {
    // Set first, so that ColorUpdate, which follows UpdateGage in the same step, does not fail the
    // day again.
    LevelFail = true;
    if (Mini_Follow* base = followBase.get()) {
        base->SetGamePause(true);
        base->GameFailRoutine();
    }
}

void UIFollowGage::UpdateGage(float d) {
    const float s = distRatio * d;
    if (s > kFar) {
        IsFar = true;
    } else {
        IsFar = false;
        if (s < kNear) {
            Fail();
            return;
        }
    }
    // Between kFar and kOffScale the marker still moves while the fade runs; beyond kOffScale it
    // stays where it was last drawn.
    if (s > kOffScale || !uiPlayer || !uiAIPlayer) return;
    const eng::Vec2 ai = uiAIPlayer->anchoredPosition;
    uiPlayer->SetAnchoredPosition({ai.x - s, ai.y});
}

// The image's alpha is itself the countdown. Coming back within range sets it to 1, so a later
// fade starts from the full time.
void UIFollowGage::ColorUpdate() {
    if (LevelFail) return;
    if (IsFar) {
        const float a = Alpha() - world().time().fixedDeltaTime * fadeSpeed;
        SetAlpha(std::max(a, 0.0f));
        if (a <= 0) Fail();
    } else if (Alpha() != 1) {
        SetAlpha(1);
    }
}

// ---- the game ----------------------------------------------------------------------------

AIPointMover* Mini_Follow::Walker() const {
    eng::Object* o = objAIPlayer.get();
    return o ? o->GetComponent<AIPointMover>() : nullptr;
}

Follower* Mini_Follow::Player() const {
    eng::Object* o = objPlayer.get();
    return o ? o->GetComponent<Follower>() : nullptr;
}

// The paths must be gathered first: Init checks their sizes and sets up the first day from them.
void Mini_Follow::OnFirstFrame() {
    for (auto& level : gameLevelList)
        if (level) level->SearchPathPoints();
    Init();
}

void Mini_Follow::Init() {
    BoardCheck check(*this);
    check.Require(bool(Player()), "objPlayer carries no Follower")
        .Require(bool(Walker()), "objAIPlayer carries no AIPointMover")
        .Require(bool(uIFollowGage), "uIFollowGage is not set")
        .AtLeast("days", gameLevelList.size(), 1)
        .AllSet("day", gameLevelList);
    for (size_t i = 0; i < gameLevelList.size(); ++i) {
        FollowLevel* level = gameLevelList[i].get();
        if (!level) continue;
        const std::string day = "day " + std::to_string(i + 1);
        check.AtLeast(day + " path points", level->Path.size(), 1)
            .Require(level->stageTime > 0, day + ": stageTime is not above 0")
            .Require(level->objPlayerPoint && level->objOtherPlayerPoint, day + ": a start point is not set");
        // The gauge divides by the starting gap, so the two points must not coincide.
        if (level->objPlayerPoint && level->objOtherPlayerPoint)
            check.Require(GroundDistance(level->objPlayerPoint->transform().Position(),
                                         level->objOtherPlayerPoint->transform().Position()) > 1e-3f,
                          day + ": the two start points are not apart");
    }
    CheckDayDialogues(check, gameLevelList.size());
    check.Done();
    GameClear = GameSaved = false;
    SetGamePause(true);
    ShowStartButton(true);
    if (minigameCamera) {
        minigameCamera->SetFollowingTarget(objPlayer.get());
        if (minigameCamera->viewType == EMiniGameCameraType::Perspective) minigameCamera->CalcBound();
    }
    // Neither back reference is listed in Fields, so both are set here; through them the walker
    // reports the end of the day and the gauge a failure.
    if (AIPointMover* w = Walker()) w->SetFollowBase(this);
    if (uIFollowGage) uIFollowGage->SetFollowBase(this);
    currentLevel = 0;
    SetGameLevel(0);
    FinishInit();
}

void Mini_Follow::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    StopDayEnd();
    SetGamePause(true);
    // Sets up the current day again; currentLevel is not put back to 0 here.
    SetGameLevel(currentLevel);
    if (uIFollowGage) uIFollowGage->ResetGage();
    ShowStartButton(true);
}

void Mini_Follow::SetGamePause(bool pause) {
    if (AIPointMover* w = Walker()) w->SetGamePause(pause);
    if (Follower* p = Player()) p->SetGamePause(pause);
    DayFrameGame::SetGamePause(pause);
}

void Mini_Follow::SetGameLevel(int level) {
    if (IsInert() || level < 0 || level >= DayCount()) return;
    // Every day's stop points are switched off first, so only those of the chosen day can freeze
    // the walker.
    for (auto& l : gameLevelList)
        if (l && l->objStopPoints) l->objStopPoints->SetActive(false);
    ShowLabel(level);
    FollowLevel& day = *gameLevelList[size_t(level)];
    if (day.objStopPoints) day.objStopPoints->SetActive(true);
    if (AIPointMover* w = Walker()) w->InitLevel(day);
    if (Follower* p = Player(); p && day.objPlayerPoint) p->InitLevel(day.objPlayerPoint->transform().Position());
    // Measured after both figures are placed, and between the same two objects as in
    // OnPhysicsStep, so the gauge starts at its layout gap.
    if (uIFollowGage && objPlayer && objAIPlayer)
        uIFollowGage->SetLevelDistance(eng::Vec3::Distance(objPlayer->transform().Position(), objAIPlayer->transform().Position()));
    SetGamePause(true);
}

void Mini_Follow::DayStarted() {
    if (AIPointMover* w = Walker()) w->StageStart();
}

void Mini_Follow::PrepareNextDay() {
    // currentLevel must already name the new day when this runs, as it is not advanced here.
    SetGameLevel(currentLevel);
    if (uIFollowGage) uIFollowGage->ResetGage();
}

void Mini_Follow::OnPhysicsStep() {
    if (GamePause || IsInert() || !objPlayer || !objAIPlayer || !uIFollowGage) return;
    distance = eng::Vec3::Distance(objPlayer->transform().Position(), objAIPlayer->transform().Position());
    // UpdateGage goes first because it decides IsFar, which ColorUpdate then acts on.
    uIFollowGage->UpdateGage(distance);
    uIFollowGage->ColorUpdate();
}

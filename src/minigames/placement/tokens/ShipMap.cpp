/*
 * Runs a board where numbered tokens are dropped into rectangles. The board gathers its tokens and
 * points, checks them, then initialises them and links the points to itself. From then on each
 * point looks through its own token list every frame, pulls in a token that is not held and
 * records its number. The clear check reads only the clearCheck flags the points left behind, so
 * it sees the state of their last frame.
 */
#include "minigames/placement/tokens/ShipMap.h"

ENG_REGISTER_COMPONENT(ShipMapMoveNum, eng::Component)
    .Method("Init", &ShipMapMoveNum::Init)
    .Method("ResetValue", &ShipMapMoveNum::ResetValue);
ENG_REGISTER_COMPONENT(ShipMapPoint, eng::Component)
    .Method("Init", &ShipMapPoint::Init)
    .Method("SoundOn", &ShipMapPoint::SoundOn)
    .Method("ResetValue", &ShipMapPoint::ResetValue);
ENG_REGISTER_COMPONENT(Mini_ShipMap, MiniGame);

namespace {
constexpr size_t kRectBounds = 4;
}

void ShipMapMoveNum::Init() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (drag) originPos = drag->GetOriginPos();
}

void ShipMapPoint::Init() {
    nums = GatherUnder<ShipMapMoveNum>(numObj.get());
    snapCheck = clearCheck = soundCheck = false;
    nowNum = -1;
    originPos = transform().Position();
    if (!source_) source_ = OwnSource(object());
}

// Needs all four bounds, which OnFrame tests before it calls this. With checkPos 2, 3, 0, 1 a
// token at x 1.5, y 1 is caught, while one at x 3 or y 0 is not.
bool ShipMapPoint::Catches(eng::Vec3 p) const {
    // Strict bounds: a token on an edge is outside.
    return p.y < checkPos[0] && p.x < checkPos[1] && p.y > checkPos[2] && p.x > checkPos[3];
}

void ShipMapPoint::OnFrame() {
    if (!link.Live() || checkPos.size() != kRectBounds) return;
    snapCheck = false;
    for (auto& t : nums) {
        ShipMapMoveNum* token = t.get();
        if (!token || Held(token->drag) || !Catches(token->transform().localPosition)) continue;
        snapCheck = true;
        nowNum = token->nowNum;
        // The point's own place must lie inside its rectangle, or the token put here is missed on
        // the next frame and the number falls back to -1.
        token->transform().SetPosition(transform().Position());
        // Sounds once per catch: the flag stays set while a token rests here and clears on the
        // first frame without one.
        if (!soundCheck) {
            SoundOn();
            soundCheck = true;
        }
        break;
    }
    if (!snapCheck) {
        nowNum = -1;
        soundCheck = false;
    }
    // An empty point reads -1, so it counts as right only if clearNum is -1 as well.
    clearCheck = nowNum == clearNum;
}

void ShipMapPoint::SoundOn() { PlayPieceSound(snapSound, source_.get()); }

void ShipMapPoint::ResetValue() {
    transform().SetPosition(originPos);
    snapCheck = clearCheck = false;
    nowNum = -1;
}

void Mini_ShipMap::Init() {
    nums = GatherUnder<ShipMapMoveNum>(numObj.get());
    points = GatherUnder<ShipMapPoint>(pointObj.get());
    BoardCheck check(*this);
    check.Require(bool(numObj), "numObj (the parent of the tokens) is not set");
    check.Require(bool(pointObj), "pointObj (the parent of the points) is not set");
    check.AtLeast("tokens", nums.size(), 1);
    check.AtLeast("points", points.size(), 1);
    CheckDragPieces(check, "tokens", nums);
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string what = "point " + std::to_string(i);
        check.Exactly(what + " checkPos", points[i]->checkPos.size(), kRectBounds);
        check.Require(bool(points[i]->numObj), what + " has no numObj");
    }
    check.Done();
    // Fills each token's drag reference; Held takes an unset one as not held, and a point would
    // then pull the token away in mid-drag.
    for (auto& n : nums) n->Init();
    for (auto& p : points) {
        p->Init();
        p->link.Bind(*this);
    }
    GameClear = GameSaved = false;
    FinishInit();
}

void Mini_ShipMap::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    ForEachSet(nums, [](ShipMapMoveNum& n) { n.ResetValue(); });
    ForEachSet(points, [](ShipMapPoint& p) { p.ResetValue(); });
    GameClear = false;
}

void Mini_ShipMap::CheckGameClear() {
    CheckAllPlaces(*this, points, [](const ShipMapPoint& p) { return p.clearCheck; });
}

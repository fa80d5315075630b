/*
 * Runs a sliding-tile board whose tiles may form a bridge. A click locks the tiles, picks a free
 * neighbouring place and slides there; after the slide the places test again which of them are
 * taken, and the lock is lifted. The next click chooses from those tileCheck flags, so they must
 * be current by then. Solving is separate: CheckGameClear gathers the colCheck flags of the root
 * cells and has BridgePathExists look for a covered path.
 */
#include "minigames/connection/cellboards/Mini_ConnectBridge.h"

#include <algorithm>

#include "minigames/connection/cellboards/BridgeSearch.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(BridgeRootCheck, eng::Component);
ENG_REGISTER_COMPONENT(BridgeClearCheck, eng::Component);
ENG_REGISTER_COMPONENT(BridgeMoveTile, eng::Component)
    .Method("MovePossibleCheck", &BridgeMoveTile::MovePossibleCheck)
    .Method("ResetValue", &BridgeMoveTile::ResetValue);
ENG_REGISTER_COMPONENT(BridgePlaceInfo, eng::Component).Method("ResearchTile", &BridgePlaceInfo::ResearchTile);
ENG_REGISTER_COMPONENT(Mini_ConnectBridge, MiniGame)
    .Method("ResetMiniGame", &Mini_ConnectBridge::ResetMiniGame)
    .Method("CheckGameClear", &Mini_ConnectBridge::CheckGameClear);

namespace {
constexpr int kPlaceRow = 4;
constexpr float kSlideTime = 0.5f;
constexpr float kOnPlace = 0.5f;
}  // namespace

void BridgeClearCheck::Init() {
    roots = PartsBelow<BridgeRootCheck>(rootObj.get());
    for (auto& r : roots) r->Init();
    StartPoint = kBridgeStart;
    clearCheck = false;
}

void BridgeClearCheck::ClearCheckRoutine() {
    std::vector<bool> covered;
    // The position in `roots` is the cell number, so the list must run row by row; a missing root
    // counts as uncovered.
    for (auto& r : roots) covered.push_back(r && r->colCheck);
    // Raises the flag but does not lower it; a failed search leaves clearCheck as it was.
    if (BridgePathExists(covered)) clearCheck = true;
    StartPoint = kBridgeStart;
}

void BridgeMoveTile::Init() {
    // In this class `tiles` holds the places and `obj` the movable tiles; in BridgePlaceInfo
    // `tiles` holds the movable tiles.
    tiles = PartsBelow<BridgePlaceInfo>(woodTileObj.get());
    obj = PartsBelow<BridgeMoveTile>(woodMoveObj.get());
    originPos = transform().Position();
    moveCheck = clickCheck = false;
    originStartCount = startCount;
    source_ = PieceSoundSource(object());
}

void BridgeMoveTile::MovePossibleCheck() {
    if (clickCheck || (bridge && bridge->IsInert())) return;
    SoundOn();
    // Locks every tile in the list before choosing, so none of them can start a second slide from
    // occupancy flags about to go out of date.
    for (auto& t : obj)
        if (t) t->clickCheck = true;
    moveCheck = false;
    std::vector<bool> free;
    for (auto& p : tiles) free.push_back(p && !p->tileCheck);
    // One free neighbour of the tile's own place, the first of up, down, left, right, never across a row end.
    const int to = BridgeSlideTarget(free, startCount, kPlaceRow);
    if (to >= 0) {
        // MoveRoutine reads its destination from startCount, so this comes before the start. From
        // place 5 with 1 taken and 9 free, the tile goes to 9.
        startCount = to;
        moveCheck = true;
        slide_ = StartRoutine(MoveRoutine());
        return;
    }
    for (auto& t : obj)
        if (t) t->clickCheck = false;
}

eng::Routine BridgeMoveTile::MoveRoutine() {
    const auto& place = tiles[static_cast<size_t>(startCount)];
    sequence_ = eng::tween::Sequence();
    sequence_.Append(eng::tween::Move(transform(), place->transform().Position(), kSlideTime));
    sequence_.Play();
    co_await eng::Seconds(kSlideTime);
    // Occupancy is measured from positions, so it waits out the slide time and comes before the
    // unlock.
    for (auto& p : tiles)
        if (p) p->ResearchTile();
    for (auto& t : obj)
        if (t) t->clickCheck = false;
}

void BridgeMoveTile::SoundOn() { PlayPieceSound(blockSound, source_); }

void BridgeMoveTile::ResetValue() {
    // The slide's routine goes with its tween: no late occupancy test or unlock.
    if (slide_.Running()) StopRoutine(slide_);
    if (sequence_.Valid()) sequence_.Kill();
    transform().SetPosition(originPos);
    // Lifts this tile's lock only; ResetMiniGame resets each tile in turn, which frees them all.
    moveCheck = clickCheck = false;
    startCount = originStartCount;
}

void BridgePlaceInfo::Init() {
    tileCheck = false;
    tiles = PartsBelow<BridgeMoveTile>(WoodTileObj.get());
    ResearchTile();
}

void BridgePlaceInfo::ResearchTile() {
    const eng::Vec3 here = transform().Position();
    // A tile exactly 0.5 away still counts as on the place.
    tileCheck = std::any_of(tiles.begin(), tiles.end(),
                            [&](const auto& t) { return t && eng::Vec3::Distance(t->transform().Position(), here) <= kOnPlace; });
}

void Mini_ConnectBridge::Init() {
    tiles = PartsBelow<BridgeMoveTile>(tileObj.get());
    places = PartsBelow<BridgePlaceInfo>(placeObj.get());
    BoardCheck check(*this);
    check.Require(static_cast<bool>(rootClearCheck), "rootClearCheck is not set");
    if (rootClearCheck) {
        rootClearCheck->Init();
        check.Exactly("root cells", rootClearCheck->roots.size(), kBridgeRoots);
    }
    // Slides work out row ends from the place number modulo 4, so 12 places pass and 10 do not.
    check.Require(!places.empty() && places.size() % kPlaceRow == 0, "places do not come in rows of four");
    for (auto& t : tiles) {
        t->bridge = eng::Ref<Mini_ConnectBridge>(this);
        t->Init();
        check.Require(t->startCount >= 0 && static_cast<size_t>(t->startCount) < t->tiles.size(),
                      "tile " + t->object().name + " stands on no place");
    }
    for (auto& p : places) p->Init();
    check.Done();
    FinishInit();
}

void Mini_ConnectBridge::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (rootClearCheck) rootClearCheck->ResetValue();
    for (auto& t : tiles)
        if (t) t->ResetValue();
    for (auto& p : places)
        if (p) p->ResetValue();
    GameClear = false;
}

void Mini_ConnectBridge::CheckGameClear() {
    if (IsInert() || !rootClearCheck) return;
    rootClearCheck->ClearCheckRoutine();
    FinishCheck(rootClearCheck->clearCheck);
}

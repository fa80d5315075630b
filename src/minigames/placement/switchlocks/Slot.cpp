#include "minigames/placement/switchlocks/Slot.h"

#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(SlotItem, eng::Component);
ENG_REGISTER_COMPONENT(Slot, eng::Component)
    .Method("UpBtnClick", &Slot::UpBtnClick)
    .Method("DownBtnClick", &Slot::DownBtnClick);

namespace {
// The six legs of one rough step: share of the step and seconds (0.5 s in all).
constexpr struct {
    float share, seconds;
} kRoughLegs[] = {{0.1f, 0.05f}, {0.01f, 0.1f}, {0.1f, 0.05f}, {0.01f, 0.1f}, {0.08f, 0.1f}, {0.7f, 0.1f}};
constexpr float kSoftSeconds = 0.5f;
// An item's local y counts as the middle within this distance of 0.
constexpr float kMiddle = 0.1f;
// The wheel holds five items, so a wrapping item moves by five values.
constexpr int kWrap = 5;
}  // namespace

void SlotItem::Init(float pos, float offset, int index, Slot* slot) {
    // A reset during a turn must not let the old move carry the item off its place.
    if (move_.Valid()) move_.Kill();
    if (routine_.Running()) StopRoutine(routine_);
    MoveToNewPositon(pos);
    interval = offset;
    valueIndex = index;
    parentSlot = eng::Ref<Slot>(slot);
    SetValue();
    IsAction = false;
}

void SlotItem::SetValue() {
    const Slot* slot = parentSlot.get();
    auto* renderer = GetComponent<eng::SpriteRenderer>();
    if (!slot || !renderer || valueIndex < 0 || valueIndex >= static_cast<int>(slot->valueList.size())) return;
    renderer->sprite = slot->valueList[valueIndex].image;
}

void SlotItem::UpMoveItem() { StartMove(1); }
void SlotItem::DownMoveItem() { StartMove(-1); }

void SlotItem::StartMove(float sign) {
    IsAction = true;
    routine_ = StartRoutine(Move(sign));
}

eng::Routine SlotItem::Move(float sign) {
    eng::Transform& t = transform();
    const eng::Vec3 from = t.localPosition;
    if (slotType == ESlotType::Soft) {
        move_ = eng::tween::LocalMove(t, {from.x, from.y + sign * interval, from.z}, kSoftSeconds);
    } else {
        move_ = eng::tween::Sequence();
        float y = from.y;
        // Each leg is appended as soon as it is made: a loose tween on the same transform would end the previous one.
        for (const auto& leg : kRoughLegs) {
            y += sign * leg.share * interval;
            move_.Append(eng::tween::LocalMove(t, {from.x, y, from.z}, leg.seconds));
        }
    }
    auto done = move_.WaitForCompletion();
    co_await done;
    IsAction = false;
    CheckDynamicMove();
}

void SlotItem::MoveToNewPositon(float target) {
    eng::Vec3 p = transform().localPosition;
    p.y = target;
    transform().localPosition = p;
}

bool SlotItem::CheckDynamicMove() {
    Slot* slot = parentSlot.get();
    if (!slot) return false;
    const float y = transform().localPosition.y;
    if (y > -kMiddle && y < kMiddle) slot->currentIndex = valueIndex;
    const float edge = 2 * interval + kMiddle;
    if (y > edge) {
        MoveToNewPositon(-2 * interval);
        valueIndex = slot->GetRealIndex(valueIndex - kWrap);
    } else if (y < -edge) {
        MoveToNewPositon(2 * interval);
        valueIndex = slot->GetRealIndex(valueIndex + kWrap);
    } else {
        return false;
    }
    SetValue();
    return true;
}

void Slot::Init() {
    ResetGame();
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void Slot::ResetGame() {
    correctIndex = GetKeyIndex(correctValue);
    startIndex = currentIndex = GetKeyIndex(startValue);
    const int n = static_cast<int>(itemList.size());
    for (int k = 0; k < n; ++k) {
        if (!itemList[k]) continue;
        // Item 2 of the five sits in the middle with the start value.
        itemList[k]->Init(offset * k - offset * (n - 1) * 0.5f, offset, GetRealIndex(startIndex + k - 2), this);
    }
}

void Slot::SetMoveType(ESlotType type) {
    for (const auto& item : itemList)
        if (item) item->SetMoveType(type);
}

int Slot::GetKeyIndex(const std::string& key) const {
    for (size_t i = 0; i < valueList.size(); ++i)
        if (valueList[i].key == key) return static_cast<int>(i);
    return 0;
}

int Slot::GetRealIndex(int indexValue) const {
    const int count = static_cast<int>(valueList.size());
    if (count == 0) return 0;
    // A true modulo: wheels of fewer values than items wrap by more than one turn of the list.
    return (indexValue % count + count) % count;
}

bool Slot::IsActing() const {
    for (const auto& item : itemList)
        if (item && item->IsActing()) return true;
    return false;
}

void Slot::SoundOn() { PlayPieceSound(slotSound, source_.get()); }

std::string Slot::GetKeyName(int index) const {
    return valueList.empty() ? std::string() : valueList[GetRealIndex(index)].key;
}

void Slot::UpBtnClick() { Turn(true); }
void Slot::DownBtnClick() { Turn(false); }

void Slot::Turn(bool up) {
    if (BoardIsInert(object())) return;
    if (!IsActing()) SoundOn();
    // A moving item ignores the press: nothing is queued.
    for (const auto& item : itemList) {
        if (!item || item->IsActing()) continue;
        if (up) item->UpMoveItem();
        else item->DownMoveItem();
    }
}
